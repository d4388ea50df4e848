#pragma once

#include <filesystem>

namespace engine {
class DeviceClock;
class Engine;
class SaveStore;
class Scene;
}  // namespace engine

namespace game {

// What the game's static systems use of the platform: the save store, the device clock for time
// spent away, the frame loop (its scene and its focus and pause notifications) and the folder
// the authored resources are read from. The application (or a test) fills it in before
// MainManager::Initialize; nothing here is owned.
struct GameContext {
  engine::SaveStore* Store = nullptr;
  const engine::DeviceClock* DeviceClock = nullptr;
  // The frame loop's scene (the systems holder lives there) and the frame loop itself (its
  // focus and pause notifications); either may be null in logic tests.
  engine::Scene* Scene = nullptr;
  engine::Engine* Engine = nullptr;
  std::filesystem::path ResourcesRoot;
};

namespace GameServices {
void Set(const GameContext& context);
const GameContext& Get();
// The attached store; without one, an in-memory store so that nothing crashes.
engine::SaveStore& Store();
// The attached clock; without one, the system's local clock.
const engine::DeviceClock& DeviceClock();
// Null when no frame loop is attached (logic tests without an engine).
engine::Engine* Engine();
engine::Scene* Scene();
const std::filesystem::path& ResourcesRoot();
// Forgets the attached objects (test fixtures).
void Reset();
}  // namespace GameServices

}  // namespace game
