/*
 * Turns the chapter position and the stage slots into JSON objects and back, through overloads
 * that nlohmann::json finds by argument-dependent lookup, so they must stay in the records' own
 * namespace. Each read calls RequireSavedObject first, then resets the record and fills it field
 * by field.
 */
#include <nlohmann/json.hpp>

#include "engine/save/checked_number.hpp"
#include "game/chapters/current_chapter_state_data.hpp"
#include "game/chapters/saved_slot_state.hpp"
#include "game/core/save_keys.hpp"

namespace game {
void to_json(nlohmann::json& json, const CurrentChapterStateData& value) {
  json = nlohmann::json{{"CurrentChapterIndex", value.CurrentChapterIndex},
                        {"CurrentStateInChapter", value.CurrentStateInChapter}};
}

void from_json(const nlohmann::json& json, CurrentChapterStateData& value) {
  engine::RequireSavedObject(json);
  // Without this reset a reused record would keep old values for missing fields: JSON with no
  // CurrentChapterIndex must give 0, not the previous chapter.
  value = CurrentChapterStateData{};
  engine::ReadSavedField(json, "CurrentChapterIndex", value.CurrentChapterIndex, 0,
                         SaveKeys::MaxSavedChapterIndex);
  engine::ReadSavedField(json, "CurrentStateInChapter", value.CurrentStateInChapter);
}

void to_json(nlohmann::json& json, const SavedSlotState& value) {
  // These keys must match those in from_json letter for letter, the capital F in OutFit included;
  // a mismatched one would read back as empty.
  json = nlohmann::json{{"CharacterTag", value.CharacterTag},
                        {"CharacterEmotionTag", value.CharacterEmotionTag},
                        {"CharacterSilhouetteTag", value.CharacterSilhouetteTag},
                        {"CharacterFacingTag", value.CharacterFacingTag},
                        {"CharacterOutFitTag", value.CharacterOutFitTag},
                        {"PointTag", value.PointTag}};
}

void from_json(const nlohmann::json& json, SavedSlotState& value) {
  engine::RequireSavedObject(json);
  value = SavedSlotState{};
  engine::ReadSavedField(json, "CharacterTag", value.CharacterTag);
  engine::ReadSavedField(json, "CharacterEmotionTag", value.CharacterEmotionTag);
  engine::ReadSavedField(json, "CharacterSilhouetteTag", value.CharacterSilhouetteTag);
  engine::ReadSavedField(json, "CharacterFacingTag", value.CharacterFacingTag);
  engine::ReadSavedField(json, "CharacterOutFitTag", value.CharacterOutFitTag);
  engine::ReadSavedField(json, "PointTag", value.PointTag);
}

}  // namespace game
