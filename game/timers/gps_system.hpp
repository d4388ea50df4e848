#pragma once

#include <optional>
#include <string>

namespace game {

// Placeholder of the travel system: only what the story already calls. The travel timer's owner
// replaces this file and its .cpp with the real system (journeys, countdown, saving).
class GpsSystem {
 public:
  static void SetTravelTime(const std::string& travelingTag, float timeInSeconds);
  // The line current while the story sits in travel mode.
  static const std::optional<std::string>& SavedLastLine();
  static void SetSavedLastLine(std::optional<std::string> line);
  // True while the journey's countdown runs.
  static bool IsTravelTimer();
};

}  // namespace game
