#pragma once

#include "game/core/actions/action_kinds.hpp"

namespace game {

// Re-check the journey after a resume.
struct CheckTravelTimerAction {
  using Kind = IEmptyAction;
};

// Finish the running journey at once.
struct FinishTravelNowAction {
  using Kind = IEmptyAction;
};

// Re-check the generic timer after a resume.
struct CheckGenericTimerAction {
  using Kind = IEmptyAction;
};

// End the generic timer after a rewarded advert.
struct SkipGenericTimerAction {
  using Kind = IEmptyAction;
};

// Show the rewarded advert.
struct RewardedAdShownAction {
  using Kind = IEmptyAction;
};

}  // namespace game
