#include "game/notifications/marker_system_behaviour.hpp"

#include "game/blog/blog_system.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/messenger/messenger_system.hpp"

namespace game {

void MarkerSystemBehaviour::Awake() {
  Subscribe();
  HideAll();
}

void MarkerSystemBehaviour::OnDestroy() { Unsubscribe(); }

void MarkerSystemBehaviour::Subscribe() {
  if (!subscriptions.Empty()) return;
  using Self = MarkerSystemBehaviour;
  subscriptions.Add<ShowMarkerPathAction>({this, &Self::OnShowMarkerPath}, true);
  subscriptions.Add<HideMarkerPathAction>({this, &Self::OnHideMarkerPath}, true);
  subscriptions.Add<CheckIfSystemRequiresAPathAction>({this, &Self::OnCheckIfSystemRequiresAPath},
                                                      true);
}

void MarkerSystemBehaviour::Unsubscribe() { subscriptions.Clear(); }

const MarkerPath* MarkerSystemBehaviour::PathFor(SystemsTag tag) const {
  for (const MarkerPath& path : markerPathsList)
    if (path.SystemTag() == tag) return &path;
  return markerPathsList.empty() ? nullptr : &markerPathsList.front();
}

void MarkerSystemBehaviour::Show(SystemsTag tag) const {
  if (const MarkerPath* path = PathFor(tag)) path->ShowMarkerPath();
}

void MarkerSystemBehaviour::HideAll() const {
  for (const MarkerPath& path : markerPathsList) path.HideMarkerPath();
}

void MarkerSystemBehaviour::OnShowMarkerPath(const ShowMarkerPathAction& action) {
  Show(action.SystemTag);
}

void MarkerSystemBehaviour::OnHideMarkerPath(const HideMarkerPathAction& action) {
  if (const MarkerPath* path = PathFor(action.SystemTag)) path->HideMarkerPath();
  if (action.SystemTag == SystemsTag::Blog && BlogSystem::AreThereUnSeenComments())
    Show(SystemsTag::Blog);
  if (action.SystemTag == SystemsTag::Chat && MessengerSystem::IsAnyDirtyChat())
    Show(SystemsTag::Chat);
}

void MarkerSystemBehaviour::OnCheckIfSystemRequiresAPath() {
  HideAll();
  if (MessengerSystem::IsAnyDirtyChat()) Show(SystemsTag::Chat);
  if (BlogSystem::AreThereUnSeenComments()) Show(SystemsTag::Blog);
}

}  // namespace game
