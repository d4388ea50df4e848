#pragma once

#include <vector>

#include "game/core/types/log_line.hpp"
#include "game/core/types/story_line.hpp"

namespace game {

// The log of the chapter being played: every line shown in person or in a chat and every answer
// taken there, oldest first. Saved with the game under "LSSL"; cleared when a chapter starts afresh
// or ends. The log display (LogHolder) mirrors it through AddLineToLogAction, ClearStoryLogAction
// and InitializeLogAction. Process-wide; main thread only.
class StoryLogSystem {
 public:
  static void Initialize();
  static bool IsInitialized();

  static void AddLineToLog(const StoryLine& line);
  // Logged with an empty sender and the choice's text.
  static void AddChoiceToLog(const ChoiceForm& choice);
  // Empties the log, tells the display and deletes the saved key.
  static void ClearStoryLog();
  // Asks the display to rebuild itself from the log.
  static void LoadStoryLog();

  static const std::vector<LogLine>& StoryLogList();
  // Ignored while the log holds any line; otherwise the log becomes a copy of `lines`.
  static void SetStoryLogList(const std::vector<LogLine>& lines);

  // Saves "LSSL" with every game-state save and restores it at the first chapter opening.
  static void RegisterSaveParticipant();
  // Fills in the story's link to this system (StoryLinks), before the story runs.
  static void InstallStoryLink();

  static void ResetForTests();
};

}  // namespace game
