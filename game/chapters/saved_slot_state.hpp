#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

// One stage slot as the characters hand it over for saving; the list of them is saved under
// "CSCSS" and replayed as character requests on resume. A free slot has an empty CharacterTag.
struct SavedSlotState {
  std::string CharacterTag;
  std::string CharacterEmotionTag;
  std::string CharacterSilhouetteTag;
  std::string CharacterFacingTag;
  std::string CharacterOutFitTag;
  std::string PointTag;

  bool operator==(const SavedSlotState&) const = default;
};

// JSON by field name; missing fields read as empty.
void to_json(nlohmann::json& json, const SavedSlotState& value);
void from_json(const nlohmann::json& json, SavedSlotState& value);

}  // namespace game
