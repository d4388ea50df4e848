#include "app/parlowen-web/back_gesture.hpp"

#include <string_view>

#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "game/scene/autoplay_player.hpp"

namespace parlowen::web {

engine::Node* FindBackControl(const engine::Scene& scene, const game::AutoplayPlayer& reach) {
  // The scene names every back and close button so ("Chapters Back Button", "Close Button").
  const auto isBack = [](std::string_view name) {
    return name.ends_with("Back Button") || name.ends_with("Close Button");
  };
  for (engine::Button* button : scene.FindObjectsOfType<engine::Button>()) {
    engine::Node& node = button->GetNode();
    if (isBack(node.Name()) && button->IsInteractable() && reach.Reachable(node)) return &node;
  }
  return nullptr;
}

}  // namespace parlowen::web
