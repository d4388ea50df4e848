/*
 * Keeps the factories for panels and managers in the process state until the scene is built.
 * Registering under a type or name already taken replaces the earlier factory.
 */
#include "game/ui/scene_slots.hpp"

#include <map>

#include "game/core/process_state.hpp"

namespace game {
namespace {

struct Slots {
  std::map<UIPanelType, PanelFactory> panels;
  // The transparent std::less<> lets a string_view be looked up without building a string.
  std::map<std::string, ManagerFactory, std::less<>> managers;
  bool registered = false;
};

Slots& S() { return ProcessState::Current().Get<Slots>(); }

}  // namespace

void SceneSlots::RegisterPanel(UIPanelType type, PanelFactory factory) {
  S().panels[type] = std::move(factory);
}
void SceneSlots::RegisterManager(std::string name, ManagerFactory factory) {
  S().managers[std::move(name)] = std::move(factory);
}

const PanelFactory* SceneSlots::PanelFactoryFor(UIPanelType type) {
  auto found = S().panels.find(type);
  // The pointer leads into the map: Clear leaves it dangling, and registering the same type again
  // changes the factory behind it.
  return found == S().panels.end() ? nullptr : &found->second;
}

const ManagerFactory* SceneSlots::ManagerFactoryFor(std::string_view name) {
  auto found = S().managers.find(name);
  return found == S().managers.end() ? nullptr : &found->second;
}

bool SceneSlots::ClaimRegistration() {
  if (S().registered) return false;
  S().registered = true;
  return true;
}

// Resetting the flag with the maps lets the next ClaimRegistration fill them again.
void SceneSlots::Clear() {
  S().panels.clear();
  S().managers.clear();
  S().registered = false;
}

}  // namespace game
