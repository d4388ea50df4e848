/*
 * Keeps one process-wide GameContext that Set replaces as a whole. The accessors read it afresh on
 * each call, so a new context takes effect at once, but references taken earlier still point at
 * the old store or clock.
 */
#include "game/core/game_services.hpp"

#include "engine/device/platform.hpp"
#include "engine/frame/engine.hpp"
#include "game/core/process_state.hpp"

namespace game::GameServices {
namespace {

struct State {
  GameContext context;
};

GameContext& Context() { return ProcessState::Current().Get<State>().context; }

}  // namespace

void Set(const GameContext& context) { Context() = context; }
const GameContext& Get() { return Context(); }

engine::SaveStore& Store() { return Context().Store ? *Context().Store : engine::Platform::Save(); }

const engine::DeviceClock& DeviceClock() {
  return Context().DeviceClock ? *Context().DeviceClock : engine::Platform::Clock();
}

engine::Engine* Engine() { return Context().Engine; }
engine::Scene* Scene() {
  // An explicitly attached scene wins over the frame loop's own, and logic tests can supply a
  // scene without an engine.
  if (Context().Scene) return Context().Scene;
  return Context().Engine ? &Context().Engine->GetScene() : nullptr;
}
const std::filesystem::path& ResourcesRoot() { return Context().ResourcesRoot; }
void Reset() { Context() = GameContext{}; }

}  // namespace game::GameServices
