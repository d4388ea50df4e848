/*
 * Hands the scene builder one factory per panel and manager slot; registering builds nothing, and
 * each factory runs later with the parent it is given. The two story log factories share a handle:
 * the panel's factory stores what it built and the holder's factory reads it, so the panel has to
 * be built first.
 */
#include "game/presentation/stage_scene_slots.hpp"

#include "engine/scene/object.hpp"
#include "game/core/process_state.hpp"
#include "game/presentation/build_stage.hpp"
#include "game/presentation/characters_container.hpp"
#include "game/presentation/cutscene_panel.hpp"
#include "game/presentation/ending_panel.hpp"
#include "game/presentation/stage_panels.hpp"
#include "game/storylog/story_log_panel.hpp"
#include "game/storylog/story_log_system.hpp"
#include "game/ui/scene_slots.hpp"

namespace game {
namespace {

// The log panel of the scene being built, for the holder that fills its column.
struct State {
  engine::Handle<StoryLogPanel> builtLogPanel;
};

// Kept in the current process state instead of a global, and returned by reference so that one
// factory can write it and another read it.
engine::Handle<StoryLogPanel>& BuiltLogPanel() {
  return ProcessState::Current().Get<State>().builtLogPanel;
}

}  // namespace

void RegisterStageSceneSlots() {
  InstallCharactersContainerLoader();
  StoryLogSystem::RegisterSaveParticipant();
  CutscenePanel::RegisterSaveParticipant();

  SceneSlots::RegisterPanel(UIPanelType::CutscenePanel, [](PanelSlotContext& context) -> UIPanel& {
    return BuildCutscenePanel(context.parent, context.ui);
  });
  SceneSlots::RegisterPanel(UIPanelType::EndingPanel, [](PanelSlotContext& context) -> UIPanel& {
    return BuildEndingPanel(context.parent, context.ui);
  });
  SceneSlots::RegisterPanel(UIPanelType::StoryLogPanel, [](PanelSlotContext& context) -> UIPanel& {
    StoryLogPanel& panel = BuildStoryLogPanel(context.parent, context.ui);
    // Replaces the handle of an earlier scene when the scene is built again.
    BuiltLogPanel() = &panel;
    return panel;
  });
  SceneSlots::RegisterManager(
      "Character Manager Behaviour",
      [](engine::Scene&, engine::Node& parent) { BuildCharacterStage(parent); });
  SceneSlots::RegisterManager(
      "Background Manager Behaviour",
      [](engine::Scene&, engine::Node& parent) { BuildBackgroundManager(parent); });
  SceneSlots::RegisterManager("Sound System Behaviour", [](engine::Scene&, engine::Node& parent) {
    BuildSoundSystem(parent);
  });
  SceneSlots::RegisterManager("Story Log Holder", [](engine::Scene&, engine::Node& parent) {
    // Read when the holder is built, not at registration; a null panel here gives the holder a
    // hidden column of its own.
    BuildLogHolder(parent, BuiltLogPanel().Get());
  });
}

}  // namespace game
