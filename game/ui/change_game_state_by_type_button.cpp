/*
 * Hooks the button on its own node, so a click sets whatever state `gameState` holds at that
 * moment.
 */
#include "game/ui/change_game_state_by_type_button.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "game/core/game_state_system.hpp"

namespace game {

void ChangeGameStateByTypeButton::Awake() {
  button = GetComponent<engine::Button>();
  if (button) button->onClick.AddListener([this] { GameStateSystem::SetCurrentState(gameState); });
}

}  // namespace game
