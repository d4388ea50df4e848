#pragma once

#include "game/core/actions/action_kinds.hpp"
#include "game/core/game_state.hpp"

namespace game {

// The game goes to the background: save what must survive.
struct BecomeOfflineAction {
  using Kind = IEmptyAction;
};

// The game is back: credit the time spent away.
struct BecomeOnlineAction {
  using Kind = IEmptyAction;
};

// Hand the current state to the save data before returning to the menu.
struct SaveGameDataAction {
  using Kind = IEmptyAction;
};

// Hand the current state to the save data while play goes on (a checkpoint after a choice
// or a change of story mode). Unlike SaveGameDataAction, nothing stops.
struct HandOverStateAction {
  using Kind = IEmptyAction;
};

// The player left the chapter for the menu. A reference record without fields.
struct BackToMenuAction {
  using Kind = IEmptyAction;
};

struct GameStateChangeAction {
  using Kind = IParameterizedAction;
  game::GameState GameState = game::GameState::None;
};

}  // namespace game
