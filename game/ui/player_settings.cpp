#include "game/ui/player_settings.hpp"

#include "game/core/process_state.hpp"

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

}  // namespace game::PlayerSettings
