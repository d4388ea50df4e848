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

PlayerSettingHolder::PlayerSettingHolder(const PlayerSettingHolder& other)
    : engine::ComponentOf<PlayerSettingHolder>(other), setting(other.setting), value(other.value) {}

PlayerSettingHolder::~PlayerSettingHolder() { Unsubscribe(); }

std::string_view PlayerSettingHolder::Key() const {
  return setting == Setting::Sound ? SaveKeys::SoundSaveIsSoundEnabled
                                   : SaveKeys::PushNotificationsSavePushNotificationState;
}

void PlayerSettingHolder::Awake() {
  value = GameServices::Store().Load<bool>(Key(), true);
  subscribed = true;
  if (setting == Setting::Sound) {
    PublisherSubscriber::AddSubscriber<ChangeSoundStateAction>({this, &PlayerSettingHolder::Toggle},
                                                               true);
    PlayerSettings::SetSoundEnabledQuery([this] { return value; });
  } else {
    PublisherSubscriber::AddSubscriber<ChangeSendPushNotificationsStateAction>(
        {this, &PlayerSettingHolder::Toggle}, true);
    PlayerSettings::SetPushNotificationsQuery([this] { return value; });
  }
  PublisherSubscriber::AddSubscriber<BecomeOfflineAction>({this, &PlayerSettingHolder::Save}, true);
}

void PlayerSettingHolder::OnDestroy() { Unsubscribe(); }

void PlayerSettingHolder::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  if (setting == Setting::Sound) {
    PublisherSubscriber::RemoveSubscriber<ChangeSoundStateAction>(
        {this, &PlayerSettingHolder::Toggle});
    PlayerSettings::SetSoundEnabledQuery({});
  } else {
    PublisherSubscriber::RemoveSubscriber<ChangeSendPushNotificationsStateAction>(
        {this, &PlayerSettingHolder::Toggle});
    PlayerSettings::SetPushNotificationsQuery({});
  }
  PublisherSubscriber::RemoveSubscriber<BecomeOfflineAction>({this, &PlayerSettingHolder::Save});
}

void PlayerSettingHolder::Toggle() {
  value = !value;
  Save();
}

void PlayerSettingHolder::Save() const { GameServices::Store().Save(Key(), value); }

}  // namespace game
