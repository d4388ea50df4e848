#pragma once

#include <string>

namespace game {

// Placeholder for the cutscene panel's saved tag (store key "CSCT"): the story reopens the panel
// with it on resume. The cutscene panel's owner replaces this with the panel's own state.
namespace CutscenePanelState {
const std::string& CutsceneTag();
void SetCutsceneTag(std::string tag);
}  // namespace CutscenePanelState

}  // namespace game
