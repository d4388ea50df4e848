#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

// Where the player is inside a chapter: the chapter's index and the ink story state as JSON text
// (empty when the chapter has not been played yet). Saved under "CSIS".
struct CurrentChapterStateData {
  int CurrentChapterIndex = 0;
  std::string CurrentStateInChapter;

  bool operator==(const CurrentChapterStateData&) const = default;
};

// JSON by field name; missing fields (and a null state) read as their defaults.
void to_json(nlohmann::json& json, const CurrentChapterStateData& value);
void from_json(const nlohmann::json& json, CurrentChapterStateData& value);

}  // namespace game
