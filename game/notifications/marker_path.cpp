#include "game/notifications/marker_path.hpp"

#include "engine/scene/node.hpp"

namespace game {

void MarkerPath::AddMarkedObject(const MarkedObject* /*marked*/) const { ShowMarkerPath(); }

void MarkerPath::SetVisible(bool visible) const {
  // A mark removed with its panel is skipped.
  for (const auto& mark : pathToMarker)
    if (engine::Node* node = mark.Get()) node->SetActive(visible);
}

}  // namespace game
