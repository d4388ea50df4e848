#include "game/timers/generic_timer_system.hpp"

#include <fmt/format.h>

#include "game/chapters/chapter_system.hpp"
#include "game/story/seam_log.hpp"

namespace game {
namespace {
std::optional<std::string>& LastLine() {
  static std::optional<std::string> line;
  return line;
}
}  // namespace

void GenericTimerSystem::SetGenericTimerTime(const std::string& timerName, float timeInSeconds) {
  SeamLog::Record(fmt::format("GenericTimerSystem.SetGenericTimerTime({}, {})", timerName, timeInSeconds));
  // As the real timer does: the story waits in generic-timer mode until the timer ends.
  ChapterSystem::SetCurrentStoryMode(StoryMode::GenericTimer);
}

const std::optional<std::string>& GenericTimerSystem::SavedLastLine() { return LastLine(); }
void GenericTimerSystem::SetSavedLastLine(std::optional<std::string> line) { LastLine() = std::move(line); }
bool GenericTimerSystem::IsGenericTimer() { return false; }

}  // namespace game
