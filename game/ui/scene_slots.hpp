#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/core/types/ui_panel_type.hpp"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class UIPanel;
class UiBuilder;

// Where subsystems built elsewhere put their part of the main scene. A panel factory builds
// the panel of its type under `parent` (a full-screen node of the UI root, hidden until shown)
// and returns it; a manager factory builds a scene-resident manager under `parent`. Without a
// factory the scene holds an empty panel of that type, or an empty manager object of that
// name, so every show request finds its panel. Register before the scene is built (a
// subsystem's scene registration function is called from RegisterSceneSlots, game_systems.cpp).
struct PanelSlotContext {
  engine::Scene& scene;
  engine::Node& parent;
  const UiBuilder& ui;
};
using PanelFactory = std::function<UIPanel&(PanelSlotContext& context)>;
using ManagerFactory = std::function<void(engine::Scene& scene, engine::Node& parent)>;

namespace SceneSlots {
void RegisterPanel(UIPanelType type, PanelFactory factory);
void RegisterManager(std::string name, ManagerFactory factory);
const PanelFactory* PanelFactoryFor(UIPanelType type);
const ManagerFactory* ManagerFactoryFor(std::string_view name);
void Clear();
// True at the first call, and again after Clear: the caller then registers every slot.
bool ClaimRegistration();
}  // namespace SceneSlots

}  // namespace game
