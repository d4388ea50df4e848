#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/notifications/marker_path.hpp"

namespace game {

// Lights and puts out the marker paths that lead the player to unread chats and blog
// comments. After every hide it asks the messenger or the blog whether unread content is left
// and, if so, lights that path again; on a chapter selection or resume it recomputes them all.
class MarkerSystemBehaviour : public engine::ComponentOf<MarkerSystemBehaviour> {
 public:
  // Authored; the first entry stands in for a tag no path carries.
  std::vector<MarkerPath> markerPathsList;

  MarkerSystemBehaviour() = default;
  explicit MarkerSystemBehaviour(std::vector<MarkerPath> paths)
      : markerPathsList(std::move(paths)) {}
  MarkerSystemBehaviour(const MarkerSystemBehaviour& other) = default;

  // The first path carrying `tag`, else the first path; null when there is none at all.
  const MarkerPath* PathFor(SystemsTag tag) const;

  void OnShowMarkerPath(const ShowMarkerPathAction& action);
  void OnHideMarkerPath(const HideMarkerPathAction& action);
  void OnCheckIfSystemRequiresAPath();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void Show(SystemsTag tag) const;
  void HideAll() const;

  Subscriptions subscriptions;
};

}  // namespace game
