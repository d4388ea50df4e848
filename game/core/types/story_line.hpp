#pragma once

#include <string>
#include <vector>

#include "game/core/types/choice_type.hpp"

namespace game {

// A line to show: the speaker token (empty for narration) and the translated text.
struct StoryLine {
  std::string MemberName;
  std::string MessageText;

  bool operator==(const StoryLine&) const = default;
};

// Messages for one chat, filled line by line from a messages block of the script.
struct SendStoryLineForm {
  std::string ChatName;
  std::vector<StoryLine> StoryLines;
};

struct ChoiceForm {
  std::string ChoiceText;
  game::ChoiceType ChoiceType = game::ChoiceType::Default;
};

}  // namespace game
