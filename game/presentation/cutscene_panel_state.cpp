/*
 * Keeps the cutscene tag in the current ProcessState, so the accessors here and the story link all
 * use one shared value, which starts empty.
 */
#include "game/presentation/cutscene_panel_state.hpp"

#include "game/core/process_state.hpp"
#include "game/core/story_links.hpp"

namespace game::CutscenePanelState {
namespace {
struct State {
  std::string tag;
};

std::string& Tag() { return ProcessState::Current().Get<State>().tag; }
}  // namespace

const std::string& CutsceneTag() { return Tag(); }
void SetCutsceneTag(std::string tag) { Tag() = std::move(tag); }
void InstallStoryLink() {
  StoryLinks::Installed().Cutscene = {[] { return CutsceneTag(); }};
}

}  // namespace game::CutscenePanelState
