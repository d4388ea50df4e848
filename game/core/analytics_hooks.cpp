#include "game/core/analytics_hooks.hpp"

namespace game {
namespace {

AnalyticsHooks& Installed() {
  static AnalyticsHooks hooks;
  return hooks;
}

}  // namespace

void AnalyticsHooks::Set(AnalyticsHooks hooks) { Installed() = std::move(hooks); }
const AnalyticsHooks& AnalyticsHooks::Get() { return Installed(); }

}  // namespace game
