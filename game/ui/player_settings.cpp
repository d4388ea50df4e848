/*
 * Holds the player's choices behind the options panel. Sound and notifications are answered by
 * callbacks kept in the process state, while language, text size, contrast and self-voicing live
 * in the save store. Each setter of a stored choice also puts it in force, and the two Load
 * functions do the same with what an earlier launch kept.
 */
#include "game/ui/player_settings.hpp"

#include <optional>

#include "engine/save/save_store.hpp"
#include "engine/ui/display_settings.hpp"
#include "game/core/game_services.hpp"
#include "game/core/process_state.hpp"
#include "game/core/save_keys.hpp"
#include "game/localization/localization_manager.hpp"

namespace game::PlayerSettings {
namespace {

struct Queries {
  std::function<bool()> sound;
  std::function<bool()> push;
  std::optional<bool> selfVoicing;  // read from the store once; asked every frame
};

Queries& Q() { return ProcessState::Current().Get<Queries>(); }

}  // namespace

void SetSoundEnabledQuery(std::function<bool()> query) { Q().sound = std::move(query); }
void SetPushNotificationsQuery(std::function<bool()> query) { Q().push = std::move(query); }
// Calling an empty std::function throws, so the query is tested first and its absence counts as
// on.
bool IsSoundEnabled() { return Q().sound ? Q().sound() : true; }
bool SendPushNotificationsState() { return Q().push ? Q().push() : true; }

void LoadLanguage() {
  const int saved = GameServices::Store().Load<int>(SaveKeys::LanguageSaveChosenLanguage,
                                                    static_cast<int>(LanguageType::Ru));
  // Any stored number other than English's selects Russian, so an unknown value cannot reach the
  // cast.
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

float ScaleOf(TextSize size) {
  switch (size) {
    case TextSize::Large:
      return 1.15f;
    case TextSize::Largest:
      return 1.3f;
    default:
      return 1.0f;
  }
}

void LoadReadingComforts() {
  engine::SaveStore& store = GameServices::Store();
  // The bounds 0 and 2 are Normal and Largest. A new size needs them widened here and in
  // CurrentTextSize, along with the modulus in NextTextSize.
  const int size = store.LoadInRange<int>(SaveKeys::DisplaySaveTextSize, 0, 0, 2);
  engine::SetTextScale(ScaleOf(static_cast<TextSize>(size)));
  engine::SetHighContrast(store.Load<bool>(SaveKeys::DisplaySaveHighContrast, false));
}

TextSize CurrentTextSize() {
  return static_cast<TextSize>(
      GameServices::Store().LoadInRange<int>(SaveKeys::DisplaySaveTextSize, 0, 0, 2));
}

void SelectTextSize(TextSize size) {
  GameServices::Store().Save(SaveKeys::DisplaySaveTextSize, static_cast<int>(size));
  engine::SetTextScale(ScaleOf(size));
}

TextSize NextTextSize(TextSize size) {
  // Wraps by the number of sizes: Largest gives (2 + 1) % 3 = 0, which is Normal.
  return static_cast<TextSize>((static_cast<int>(size) + 1) % 3);
}

// Asks the engine, not the store, so a stored choice shows here after LoadReadingComforts has
// applied it.
bool IsHighContrast() { return engine::HighContrast(); }

void SetHighContrast(bool on) {
  GameServices::Store().Save(SaveKeys::DisplaySaveHighContrast, on);
  engine::SetHighContrast(on);
}

bool IsSelfVoicing() {
  if (!Q().selfVoicing)
    Q().selfVoicing = GameServices::Store().Load<bool>(SaveKeys::SpeechSaveSelfVoicing, false);
  return *Q().selfVoicing;
}

void SetSelfVoicing(bool on) {
  GameServices::Store().Save(SaveKeys::SpeechSaveSelfVoicing, on);
  // The cached answer must change with the store, because IsSelfVoicing does not read the store
  // again once it has a value.
  Q().selfVoicing = on;
}

}  // namespace game::PlayerSettings
