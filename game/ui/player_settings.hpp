#pragma once

#include <functional>

namespace game {

// The two player settings the options panel shows: sound on and device notifications on. The
// sound system and the push notifications answer for them once they exist; until then the
// main scene's settings holders do (game/scene/settings_holders.hpp).
namespace PlayerSettings {
void SetSoundEnabledQuery(std::function<bool()> query);
void SetPushNotificationsQuery(std::function<bool()> query);
// True when nothing answers (the stored defaults are on).
bool IsSoundEnabled();
bool SendPushNotificationsState();
}  // namespace PlayerSettings

}  // namespace game
