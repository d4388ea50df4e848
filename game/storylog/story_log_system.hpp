#pragma once

#include "game/story/story_line.hpp"

namespace game {

// Placeholder of the story log: only what the story already calls. The story log's owner
// replaces this file and its .cpp with the real system (log lines, saving, the log display).
class StoryLogSystem {
 public:
  static void AddLineToLog(const StoryLine& line);
  static void AddChoiceToLog(const ChoiceForm& choice);
  static void ClearStoryLog();
  // Rebuilds the log display from the saved lines.
  static void LoadStoryLog();
};

}  // namespace game
