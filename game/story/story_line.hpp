#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/story/choice_type.hpp"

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

  // Adds a message line «member: code», translating the code. Returns false (and logs the line)
  // when the line has no ":" or nothing after it; such a line is not added.
  bool AddStoryLine(std::string_view line);
};

struct ChoiceForm {
  std::string ChoiceText;
  game::ChoiceType ChoiceType = game::ChoiceType::Default;
};

}  // namespace game
