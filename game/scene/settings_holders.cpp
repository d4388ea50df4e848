/*
 * Keeps one on/off setting in memory; the Setting given at construction picks its store key, the
 * bus record that flips it and the PlayerSettings query that reports it. Awake loads the value and
 * then connects the holder, and Unsubscribe takes the handlers and the query away together.
 */
#include "game/scene/settings_holders.hpp"

#include "engine/save/save_store.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/sound_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/save_keys.hpp"
#include "game/ui/player_settings.hpp"

namespace game {

PlayerSettingHolder::~PlayerSettingHolder() { Unsubscribe(); }

std::string_view PlayerSettingHolder::Key() const {
  return setting == Setting::Sound ? SaveKeys::SoundSaveIsSoundEnabled
                                   : SaveKeys::PushNotificationsSavePushNotificationState;
}

void PlayerSettingHolder::Awake() {
  // Loaded before the query is installed, so its first answer is already the stored value.
  value = GameServices::Store().Load<bool>(Key(), true);
  if (setting == Setting::Sound) {
    subscriptions.Add<ChangeSoundStateAction>({this, &PlayerSettingHolder::Toggle}, true);
    PlayerSettings::SetSoundEnabledQuery([this] { return value; });
  } else {
    subscriptions.Add<ChangeSendPushNotificationsStateAction>({this, &PlayerSettingHolder::Toggle},
                                                              true);
    PlayerSettings::SetPushNotificationsQuery([this] { return value; });
  }
  subscriptions.Add<BecomeOfflineAction>({this, &PlayerSettingHolder::Save}, true);
}

void PlayerSettingHolder::OnDestroy() { Unsubscribe(); }

// The query reads this holder, so it goes with the handlers.
void PlayerSettingHolder::Unsubscribe() {
  // OnDestroy and the destructor both come here. The second call has to stop at once, or it would
  // remove a query that another holder has installed in the meantime.
  if (subscriptions.Empty()) return;
  subscriptions.Clear();
  if (setting == Setting::Sound)
    PlayerSettings::SetSoundEnabledQuery({});
  else
    PlayerSettings::SetPushNotificationsQuery({});
}

void PlayerSettingHolder::Toggle() {
  value = !value;
  Save();
}

void PlayerSettingHolder::Save() const { GameServices::Store().Save(Key(), value); }

}  // namespace game
