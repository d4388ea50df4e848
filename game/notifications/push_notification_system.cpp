/*
 * Turns requests for timed reminders into scheduled device notifications and withdraws them when
 * the game comes back online. Awake reads the saved on/off switch and registers the channel if it
 * is on; OnAddNotification then schedules through that channel. The switch and the registered flag
 * sit in a State held by ProcessState, not in the component, so the static getters need no
 * instance.
 */
#include "game/notifications/push_notification_system.hpp"

#include "engine/device/platform.hpp"
#include "engine/save/save_store.hpp"
#include "engine/time/clock.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/process_state.hpp"
#include "game/core/save_keys.hpp"
#include "game/ui/player_settings.hpp"

namespace game {
namespace {

struct State {
  bool isInitialized = false;
  bool sendPushNotificationsState = true;
};

State& S() { return ProcessState::Current().Get<State>(); }

}  // namespace

// The id is the one OnAddNotification puts in its notifications, which ties them to this channel.
engine::NotificationChannel PushNotificationSystem::NotificationChannel() {
  engine::NotificationChannel channel;
  channel.id = ChannelId;
  channel.name = "HALVENPORT Notifications";
  channel.description = "Generic notifications";
  return channel;
}

PushNotificationSystem::~PushNotificationSystem() { Unsubscribe(); }

bool PushNotificationSystem::SendPushNotificationsState() { return S().sendPushNotificationsState; }
bool PushNotificationSystem::IsInitialized() { return S().isInitialized; }

void PushNotificationSystem::Awake() {
  subscriptions.Add<AddNotificationAction>({this, &PushNotificationSystem::OnAddNotification},
                                           true);
  subscriptions.Add<BecomeOfflineAction>({this, &PushNotificationSystem::OnBecomeOffline}, true);
  subscriptions.Add<BecomeOnlineAction>({this, &PushNotificationSystem::OnBecomeOnline}, true);
  subscriptions.Add<ChangeSendPushNotificationsStateAction>(
      {this, &PushNotificationSystem::OnChangeSendPushNotificationsState}, true);
  // The lambda captures nothing and reads the State, so it does not depend on this object's
  // lifetime.
  PlayerSettings::SetPushNotificationsQuery([] { return S().sendPushNotificationsState; });

  State& s = S();
  s.sendPushNotificationsState =
      GameServices::Store().Load<bool>(SaveKeys::PushNotificationsSavePushNotificationState, true);
  // With the switch off neither call is made; OnAddNotification registers the channel later if it
  // has to.
  if (s.sendPushNotificationsState && !s.isInitialized) {
    engine::Platform::Notifications().RegisterChannel(NotificationChannel());
    s.isInitialized = true;
    engine::Platform::Notifications().CancelAll();
  }
}

void PushNotificationSystem::OnDestroy() { Unsubscribe(); }

// Reached from both OnDestroy and the destructor. The empty check makes the second call return
// before it resets the query again.
void PushNotificationSystem::Unsubscribe() {
  if (subscriptions.Empty()) return;
  subscriptions.Clear();
  PlayerSettings::SetPushNotificationsQuery({});
}

void PushNotificationSystem::OnAddNotification(const AddNotificationAction& request) {
  State& s = S();
  // A request made while the switch is off is dropped, not kept for later.
  if (!s.sendPushNotificationsState) return;
  // Switched on during a run that started with it off: the channel comes first.
  if (!s.isInitialized) {
    engine::Platform::Notifications().RegisterChannel(NotificationChannel());
    s.isInitialized = true;
  }
  engine::LocalNotification notification;
  notification.channelId = ChannelId;
  notification.title = request.Title;
  notification.text = request.Text;
  notification.delaySeconds = static_cast<double>(request.FireTimeDelayInSeconds);
  // With the clock at 1000 and a delay of 90 seconds, fireTime is 1090.
  notification.fireTime = GameServices::DeviceClock().Now() + notification.delaySeconds;
  engine::Platform::Notifications().Schedule(notification);
}

// The toggle changes memory only; this is where the switch reaches the store.
void PushNotificationSystem::OnBecomeOffline() {
  GameServices::Store().Save(SaveKeys::PushNotificationsSavePushNotificationState,
                             S().sendPushNotificationsState);
}

void PushNotificationSystem::OnBecomeOnline() {
  if (S().isInitialized) engine::Platform::Notifications().CancelAll();
}

// Affects later requests only; notifications already scheduled stay.
void PushNotificationSystem::OnChangeSendPushNotificationsState() {
  S().sendPushNotificationsState = !S().sendPushNotificationsState;
}

void PushNotificationSystem::ResetForTests() { S() = State{}; }

}  // namespace game
