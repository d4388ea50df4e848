#pragma once

#include <string>

#include "game/core/types/ui_panel_type.hpp"
#include "game/scene/main_scene.hpp"
#include "game/ui/ui_builder.hpp"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class BackKey;
class UIPanelSystem;

class StoryManager;
class UIPanel;

// What the panel builders share: the scene, the UI root the panels go under, the inactive
// templates root, the theme's helpers and the handles the built scene hands out.
struct PanelBuildContext {
  engine::Scene& scene;
  engine::Node& root;
  engine::Node& templates;
  const UiBuilder& ui;
  MainScene& built;
  // The type of the panel being built (set by BuildPanelInSlot).
  UIPanelType type = UIPanelType::Default;
};

// The panel of `type` from its registered factory, else from `fallback`; hidden, under the root.
UIPanel& BuildPanelInSlot(PanelBuildContext& context, UIPanelType type,
                          UIPanel& (*fallback)(PanelBuildContext&));

// The back key's handler and its question "quit the game?", above every panel.
BackKey& BuildBackKey(PanelBuildContext& context, UIPanelSystem& panels);

// "HUDScreen" → "HUD Screen": the name of a panel's node.
std::string PanelNodeName(UIPanelType type);
// The hidden, full-screen node of the panel being built, named after its type.
engine::Node& PanelNode(PanelBuildContext& context);

UIPanel& BuildStoryScreen(PanelBuildContext& context);
UIPanel& BuildHelloThere(PanelBuildContext& context);
UIPanel& BuildMainMenu(PanelBuildContext& context);
UIPanel& BuildOptions(PanelBuildContext& context);
UIPanel& BuildCredits(PanelBuildContext& context);
UIPanel& BuildLoadingScreen(PanelBuildContext& context);
UIPanel& BuildPhone(PanelBuildContext& context);
UIPanel& BuildChapterSelect(PanelBuildContext& context);
UIPanel& BuildChapterComplete(PanelBuildContext& context);
UIPanel& BuildHud(PanelBuildContext& context);
// An empty panel for a part of the game that is not built yet.
UIPanel& BuildPlaceholder(PanelBuildContext& context);

// Points the story driver at the HUD's text box, choice column, blocker and choice template.
void WireStoryManager(PanelBuildContext& context, StoryManager& driver);

}  // namespace game
