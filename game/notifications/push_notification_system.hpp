#pragma once

#include "engine/device/local_notifications.hpp"
#include "engine/scene/component.hpp"
#include "game/core/bus/subscriptions.hpp"

namespace game {

struct AddNotificationAction;

// Device notifications that call the player back when a real-time wait ends while the game is
// away: registers the game's channel, schedules what the timers ask for when the game leaves,
// withdraws everything when it is back, and keeps the player's on/off setting ("PNSSPNS",
// read when created, saved when the game leaves). One object in the scene.
class PushNotificationSystem : public engine::ComponentOf<PushNotificationSystem> {
 public:
  static constexpr const char* ChannelId = "halvenport_push_notifications";

  ~PushNotificationSystem() override;

  static bool SendPushNotificationsState();
  // The channel was registered in this run.
  static bool IsInitialized();
  static engine::NotificationChannel NotificationChannel();

  void OnAddNotification(const AddNotificationAction& request);
  void OnBecomeOffline();
  void OnBecomeOnline();
  void OnChangeSendPushNotificationsState();

  // As at process start (test fixtures).
  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  Subscriptions subscriptions;
};

}  // namespace game
