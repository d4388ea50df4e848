#include <nlohmann/json.hpp>

#include "engine/save/checked_number.hpp"
#include "game/chapters/current_chapter_state_data.hpp"
#include "game/chapters/saved_slot_state.hpp"
#include "game/core/save_keys.hpp"

namespace game {
namespace {

// A missing or null field keeps the default; any other type is a damaged record and throws,
// which the save store reports and answers with the caller's default.
void ReadString(const nlohmann::json& json, const char* name, std::string& field) {
  auto found = json.find(name);
  if (found == json.end() || found->is_null()) return;
  field = found->get<std::string>();
}

// A record saved as something other than an object is damaged: throwing lets the store report
// it and use the caller's default.
void RequireObject(const nlohmann::json& json) {
  (void)json.get_ref<const nlohmann::json::object_t&>();
}

}  // namespace

void to_json(nlohmann::json& json, const CurrentChapterStateData& value) {
  json = nlohmann::json{{"CurrentChapterIndex", value.CurrentChapterIndex},
                        {"CurrentStateInChapter", value.CurrentStateInChapter}};
}

void from_json(const nlohmann::json& json, CurrentChapterStateData& value) {
  RequireObject(json);
  value = CurrentChapterStateData{};
  if (auto found = json.find("CurrentChapterIndex"); found != json.end() && !found->is_null())
    value.CurrentChapterIndex =
        engine::CheckedNumber<int>(*found, 0, SaveKeys::MaxSavedChapterIndex);
  ReadString(json, "CurrentStateInChapter", value.CurrentStateInChapter);
}

void to_json(nlohmann::json& json, const SavedSlotState& value) {
  json = nlohmann::json{{"CharacterTag", value.CharacterTag},
                        {"CharacterEmotionTag", value.CharacterEmotionTag},
                        {"CharacterSilhouetteTag", value.CharacterSilhouetteTag},
                        {"CharacterFacingTag", value.CharacterFacingTag},
                        {"CharacterOutFitTag", value.CharacterOutFitTag},
                        {"PointTag", value.PointTag}};
}

void from_json(const nlohmann::json& json, SavedSlotState& value) {
  RequireObject(json);
  value = SavedSlotState{};
  ReadString(json, "CharacterTag", value.CharacterTag);
  ReadString(json, "CharacterEmotionTag", value.CharacterEmotionTag);
  ReadString(json, "CharacterSilhouetteTag", value.CharacterSilhouetteTag);
  ReadString(json, "CharacterFacingTag", value.CharacterFacingTag);
  ReadString(json, "CharacterOutFitTag", value.CharacterOutFitTag);
  ReadString(json, "PointTag", value.PointTag);
}

}  // namespace game
