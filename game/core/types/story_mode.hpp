#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// Which presentation the running story uses. The numbers are saved (key "CSM") and must not
// change; there is no value 3.
enum class StoryMode : std::int32_t {
  None = 0,
  InPerson = 1,
  Messenger = 2,
  Blog = 4,
  Traveling = 5,
  Ending = 6,
  Cutscene = 7,
  GenericTimer = 8,
};

// The enumerator's name ("InPerson"), as analytics reports it.
std::string_view ToString(StoryMode mode);
// The mode with this saved number; nullopt for a number no mode has (a damaged save).
std::optional<StoryMode> StoryModeFromNumber(std::int64_t number);

}  // namespace game
