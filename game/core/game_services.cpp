#include "game/core/game_services.hpp"

#include "engine/save/save_store.hpp"
#include "engine/time/system_clock.hpp"

namespace game::GameServices {
namespace {

GameContext& Context() {
  static GameContext context;
  return context;
}

}  // namespace

void Set(const GameContext& context) { Context() = context; }
const GameContext& Get() { return Context(); }

engine::SaveStore& Store() {
  static engine::SaveStore fallback;
  return Context().Store ? *Context().Store : fallback;
}

const engine::DeviceClock& DeviceClock() {
  static const engine::SystemDeviceClock fallback;
  return Context().DeviceClock ? *Context().DeviceClock : fallback;
}

engine::Engine* Engine() { return Context().Engine; }
engine::Scene* Scene() { return Context().Scene; }
const std::filesystem::path& ResourcesRoot() { return Context().ResourcesRoot; }
void Reset() { Context() = GameContext{}; }

}  // namespace game::GameServices
