#pragma once

#include <functional>

namespace game {

// What core asks of the analytics subsystem, which registers itself before the game starts:
// its start-up step, and the session bookkeeping when the player leaves and comes back. A hook
// left empty does nothing (logic tests without analytics).
struct AnalyticsHooks {
  std::function<void()> Initialize;
  std::function<void()> OnBecomeOffline;
  std::function<void()> OnBecomeOnline;

  static void Set(AnalyticsHooks hooks);
  static const AnalyticsHooks& Get();
};

}  // namespace game
