#pragma once

#include "engine/scene/component.hpp"
#include "game/core/game_state.hpp"

namespace engine {
class Button;
}

namespace game {

// A button that sets the game state (the panel system then shows that state's screen).
class ChangeGameStateByTypeButton : public engine::ComponentOf<ChangeGameStateByTypeButton> {
 public:
  GameState gameState = GameState::None;
  engine::Button* button = nullptr;

  ChangeGameStateByTypeButton() = default;
  explicit ChangeGameStateByTypeButton(GameState state) : gameState(state) {}

  void RemapReferences(const engine::CloneMap& map) override { button = map.Remap(button); }

 protected:
  void Awake() override;
};

}  // namespace game
