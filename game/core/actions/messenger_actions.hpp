#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/actions/action_kinds.hpp"
#include "game/core/types/story_line.hpp"
#include "ink/story.hpp"

namespace game {

struct ShowMessagesAction {
  using Kind = IParameterizedAction;
  SendStoryLineForm MessageForm = {};
};

struct AddOldMessagesAction {
  using Kind = IParameterizedAction;
  SendStoryLineForm OldMessagesTorAdd = {};
};

struct PlaceMessageAction {
  using Kind = IParameterizedAction;
  std::optional<StoryLine> CurrentStoryLine = {};  // absent for a command line
};

struct PlaceChoiceAction {
  using Kind = IParameterizedAction;
  std::optional<StoryLine> Message = {};
  std::vector<ink::Choice> AvailableChoices = {};
};

struct PlaceChatImageAction {
  using Kind = IParameterizedAction;
  std::string ChatName = {};
  std::string MemberName = {};
  std::string ImageTag = {};
};

struct MakeMessageChoiceAction {
  using Kind = IParameterizedAction;
  ink::Choice Choice = {};
};

// A reference record: every handler of one publish receives the same object.
struct UpdateChatButtonAction {
  using Kind = IParameterizedAction;
  static constexpr bool IsReferenceRecord = true;
  std::string ChatName = {};
  std::optional<StoryLine> LastMessage = {};  // absent when only the chat is named
};

}  // namespace game
