#pragma once

#include "game/core/actions/action_kinds.hpp"
#include "game/core/types/log_line.hpp"

namespace game {

// The story log was cleared.
struct ClearStoryLogAction {
  using Kind = IEmptyAction;
};

// Rebuild the story log display.
struct InitializeLogAction {
  using Kind = IEmptyAction;
};

// A reference record: every handler of one publish receives the same object.
struct AddLineToLogAction {
  using Kind = IParameterizedAction;
  static constexpr bool IsReferenceRecord = true;
  game::LogLine LogLine = {};
};

}  // namespace game
