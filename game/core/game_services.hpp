#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {
class DeviceClock;
class Engine;
class SaveStore;
class Scene;
}  // namespace engine

namespace game {

// What the game's static systems use of the platform: the save store, the device clock for time
// spent away, the frame loop (its scene and whether the game is in the foreground) and the
// folder the authored resources are read from. The application (or a test) fills it in before
// MainManager::Initialize; the store and the clock default to the engine's Platform ones.
// Nothing here is owned.
struct GameContext {
  engine::SaveStore* Store = nullptr;
  const engine::DeviceClock* DeviceClock = nullptr;
  // The scene the systems holder goes into (the frame loop's own scene when null) and the
  // frame loop; either may be null in logic tests.
  engine::Scene* Scene = nullptr;
  engine::Engine* Engine = nullptr;
  std::filesystem::path ResourcesRoot;
  // The run's random seed (RandomService); none: one from the clock. Written to the log.
  std::optional<std::uint32_t> Seed;
};

namespace GameServices {
void Set(const GameContext& context);
const GameContext& Get();
// The attached store; without one, the platform's (engine::Platform::Save).
engine::SaveStore& Store();
// The attached clock; without one, the platform's (engine::Platform::Clock).
const engine::DeviceClock& DeviceClock();
// Null when no frame loop is attached (logic tests without an engine).
engine::Engine* Engine();
engine::Scene* Scene();
const std::filesystem::path& ResourcesRoot();
// Forgets the attached objects (test fixtures).
void Reset();
}  // namespace GameServices

}  // namespace game
