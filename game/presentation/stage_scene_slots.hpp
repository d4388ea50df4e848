#pragma once

namespace game {

// Fills the main scene's slots for the stage, the story log and the music (call it from
// RegisterSceneSlots, before the scene is built):
//   panels   CutscenePanel, EndingPanel, StoryLogPanel;
//   managers "Character Manager Behaviour", "Background Manager Behaviour",
//            "Sound System Behaviour", "Story Log Holder" (the column of the log panel).
// Also plugs the story log ("LSSL") and the cutscene tag ("CSCT") into the game-state save and
// installs the loader of the characters container.
void RegisterStageSceneSlots();

}  // namespace game
