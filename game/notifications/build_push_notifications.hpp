#pragma once

namespace engine {
class Node;
}

namespace game {

class PushNotificationSystem;

// The scene's device notifications: a node "Push Notification System" under `parent`.
PushNotificationSystem& BuildPushNotificationSystem(engine::Node& parent);

}  // namespace game
