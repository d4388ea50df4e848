#pragma once

#include <string>

#include "game/core/actions/action_kinds.hpp"
#include "game/core/types/chapter_container_preset.hpp"
#include "game/core/types/choice_type.hpp"
#include "game/core/types/story_mode.hpp"
#include "ink/story.hpp"

namespace game {

// Continue the story by one step.
struct InputWasReleasedAction {
  using Kind = IEmptyAction;
};

// A press began on the in-person input area.
struct InputWasDetectedAction {
  using Kind = IEmptyAction;
};

// A short press ended on the in-person input area.
struct ClickWasDetectedAction {
  using Kind = IEmptyAction;
};

// Present the current line again.
struct GetLastLineAction {
  using Kind = IEmptyAction;
};

struct StartStoryAction {
  using Kind = IParameterizedAction;
  int CurrentStoryIndex = 0;  // chapter index
  ChapterContainerPreset SelectedChapter = {};
};

struct ResumeStoryAction {
  using Kind = IParameterizedAction;
  int CurrentStoryIndex = 0;
  ChapterContainerPreset SelectedChapter = {};
};

// The running chapter's files were built again while it was played: go on in the new script at
// the same knot with the same variables (ignored when another chapter, or none, is running).
struct ReloadStoryAction {
  using Kind = IParameterizedAction;
  ChapterContainerPreset SelectedChapter = {};
};

struct StoryModeChangeAction {
  using Kind = IParameterizedAction;
  StoryMode CurrentStoryMode = StoryMode::None;
};

struct OnChoiceMadeAction {
  using Kind = IParameterizedAction;
  game::ChoiceType ChoiceType = game::ChoiceType::Default;
};

struct SendEndingTextAction {
  using Kind = IParameterizedAction;
  std::string ContentText = {};
};

// The player's pick among the current ink choices.
struct MakeChoiceAction {
  using Kind = IParameterizedAction;
  ink::Choice SelectedChoice = {};
};

}  // namespace game
