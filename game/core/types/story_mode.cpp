/*
 * Turns a story mode into its name and a saved number into a mode, with unknown input handled
 * differently: a name falls back to "None", a number gives nullopt.
 */
#include "game/core/types/story_mode.hpp"

namespace game {

std::string_view ToString(StoryMode mode) {
  switch (mode) {
    case StoryMode::None:
      return "None";
    case StoryMode::InPerson:
      return "InPerson";
    case StoryMode::Messenger:
      return "Messenger";
    case StoryMode::Blog:
      return "Blog";
    case StoryMode::Traveling:
      return "Traveling";
    case StoryMode::Ending:
      return "Ending";
    case StoryMode::Cutscene:
      return "Cutscene";
    case StoryMode::GenericTimer:
      return "GenericTimer";
  }
  // Reached just for a value that matches no enumerator. The switch has no default, so compilers
  // can warn when a new mode lacks a case.
  return "None";
}

// Each number is listed instead of cast, so the gap at 3 is rejected, and the 64-bit parameter
// keeps 4294967298 from passing as 2.
std::optional<StoryMode> StoryModeFromNumber(std::int64_t number) {
  switch (number) {
    case 0:
      return StoryMode::None;
    case 1:
      return StoryMode::InPerson;
    case 2:
      return StoryMode::Messenger;
    case 4:
      return StoryMode::Blog;
    case 5:
      return StoryMode::Traveling;
    case 6:
      return StoryMode::Ending;
    case 7:
      return StoryMode::Cutscene;
    case 8:
      return StoryMode::GenericTimer;
    default:
      return std::nullopt;
  }
}

}  // namespace game
