#pragma once

#include <optional>
#include <string>

namespace game {

// Placeholder of the generic timer system: only what the story already calls. The timer's owner
// replaces this file and its .cpp with the real system (countdown, adverts, saving).
class GenericTimerSystem {
 public:
  static void SetGenericTimerTime(const std::string& timerName, float timeInSeconds);
  // The line current while the story sits in generic-timer mode.
  static const std::optional<std::string>& SavedLastLine();
  static void SetSavedLastLine(std::optional<std::string> line);
  // True while the countdown runs.
  static bool IsGenericTimer();
};

}  // namespace game
