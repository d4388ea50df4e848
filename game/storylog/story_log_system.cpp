#include "game/storylog/story_log_system.hpp"

#include "game/story/seam_log.hpp"

namespace game {

void StoryLogSystem::AddLineToLog(const StoryLine& line) {
  SeamLog::Record("StoryLogSystem.AddLineToLog(" + line.MemberName + ":" + line.MessageText + ")");
}
void StoryLogSystem::AddChoiceToLog(const ChoiceForm& choice) {
  SeamLog::Record("StoryLogSystem.AddChoiceToLog(" + choice.ChoiceText + ")");
}
void StoryLogSystem::ClearStoryLog() { SeamLog::Record("StoryLogSystem.ClearStoryLog()"); }
void StoryLogSystem::LoadStoryLog() { SeamLog::Record("StoryLogSystem.LoadStoryLog()"); }

}  // namespace game
