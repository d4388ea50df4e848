#pragma once

#include <cstdint>

#include "game/core/types/story_line.hpp"

namespace game {

enum class StoryLogLineType : std::int32_t {
  Default = 0,
  Line = 1,    // a story line
  Choice = 2,  // a choice taken
};

// One entry of the story log; a choice has an empty sender and the choice text.
struct LogLine {
  StoryLogLineType LineType = StoryLogLineType::Default;
  StoryLine MessageForm = {};

  bool operator==(const LogLine&) const = default;
};

}  // namespace game
