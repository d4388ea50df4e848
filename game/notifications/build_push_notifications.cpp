#include "game/notifications/build_push_notifications.hpp"

#include "engine/scene/node.hpp"
#include "game/notifications/push_notification_system.hpp"

namespace game {

PushNotificationSystem& BuildPushNotificationSystem(engine::Node& parent) {
  return parent.CreateChild("Push Notification System").AddComponent<PushNotificationSystem>();
}

}  // namespace game
