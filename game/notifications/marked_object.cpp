#include "game/notifications/marked_object.hpp"

#include "game/core/actions/notification_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"

namespace game {

void MarkedObject::OnEnable() {
  if (objectWasSeen) return;
  objectWasSeen = true;
  PublisherSubscriber::Publish(HideMarkerPathAction{systemTag});
  Destroy();
}

}  // namespace game
