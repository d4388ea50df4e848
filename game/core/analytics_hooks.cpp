/*
 * Keeps one set of hooks in the current process state; Set replaces it whole, so earlier hooks are
 * not merged in.
 */
#include "game/core/analytics_hooks.hpp"

#include "game/core/process_state.hpp"

namespace game {
namespace {

AnalyticsHooks& Installed() { return ProcessState::Current().Get<AnalyticsHooks>(); }

}  // namespace

void AnalyticsHooks::Set(AnalyticsHooks hooks) { Installed() = std::move(hooks); }
const AnalyticsHooks& AnalyticsHooks::Get() { return Installed(); }

}  // namespace game
