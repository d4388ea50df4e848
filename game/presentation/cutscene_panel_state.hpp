#pragma once

#include <string>

namespace game {

// The tag of the cutscene on screen, shared by the whole program (empty after it was left):
// the cutscene panel writes it, the save writes it under "CSCT" in Cutscene mode, and the story
// reopens the panel with it on resume. CutscenePanel::CutsceneTag reads the same value.
namespace CutscenePanelState {
const std::string& CutsceneTag();
void SetCutsceneTag(std::string tag);
// Fills in the story's link to the tag (StoryLinks), before the story runs.
void InstallStoryLink();
}  // namespace CutscenePanelState

}  // namespace game
