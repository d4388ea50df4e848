#pragma once

#include <string>

namespace game {

// The payload of a show request for the cutscene panel.
struct ShowCutscenePanelData {
  std::string CutsceneTag;
  std::string AnimationType;  // carried, no effect
};

}  // namespace game
