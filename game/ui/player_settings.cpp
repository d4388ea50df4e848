#include "game/ui/player_settings.hpp"

#include "engine/save/save_store.hpp"
#include "game/core/game_services.hpp"
#include "game/core/process_state.hpp"
#include "game/core/save_keys.hpp"
#include "game/localization/localization_manager.hpp"

namespace game::PlayerSettings {
namespace {

struct Queries {
  std::function<bool()> sound;
  std::function<bool()> push;
};

Queries& Q() { return ProcessState::Current().Get<Queries>(); }

}  // namespace

void SetSoundEnabledQuery(std::function<bool()> query) { Q().sound = std::move(query); }
void SetPushNotificationsQuery(std::function<bool()> query) { Q().push = std::move(query); }
bool IsSoundEnabled() { return Q().sound ? Q().sound() : true; }
bool SendPushNotificationsState() { return Q().push ? Q().push() : true; }

void LoadLanguage() {
  const int saved = GameServices::Store().Load<int>(SaveKeys::LanguageSaveChosenLanguage,
                                                    static_cast<int>(LanguageType::Ru));
  LocalizationManager::SetSelectedLanguage(
      saved == static_cast<int>(LanguageType::Eng) ? LanguageType::Eng : LanguageType::Ru);
}

void SelectLanguage(LanguageType language) {
  LocalizationManager::SetSelectedLanguage(language);
  GameServices::Store().Save(SaveKeys::LanguageSaveChosenLanguage, static_cast<int>(language));
}

LanguageType NextLanguage(LanguageType language) {
  return language == LanguageType::Ru ? LanguageType::Eng : LanguageType::Ru;
}

}  // namespace game::PlayerSettings
