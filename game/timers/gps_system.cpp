#include "game/timers/gps_system.hpp"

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

void GpsSystem::SetTravelTime(const std::string& travelingTag, float timeInSeconds) {
  SeamLog::Record(fmt::format("GpsSystem.SetTravelTime({}, {})", travelingTag, timeInSeconds));
  // As the real journey does: the story waits in travel mode until the journey ends.
  ChapterSystem::SetCurrentStoryMode(StoryMode::Traveling);
}

const std::optional<std::string>& GpsSystem::SavedLastLine() { return LastLine(); }
void GpsSystem::SetSavedLastLine(std::optional<std::string> line) { LastLine() = std::move(line); }
bool GpsSystem::IsTravelTimer() { return false; }

}  // namespace game
