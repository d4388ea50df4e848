#pragma once

#include "game/core/game_state.hpp"

namespace game {

// The process-wide game state. Writing a new value publishes GameStateChangeAction and returns
// once every subscriber has run; writing the current value does nothing.
class GameStateSystem {
 public:
  static GameState CurrentState();
  static void SetCurrentState(GameState state);

  // Back to None, as at process start (test fixtures).
  static void ResetForTests();
};

}  // namespace game
