/*
 * Turns authored character and stage JSON into plain records, resolving picture paths into
 * references on the way. Each record starts from its struct defaults and is overwritten only by
 * what the JSON holds. A character is read outfit by outfit, and each outfit face by face. A list
 * of the wrong kind is skipped quietly, while a text or number field of the wrong kind throws and
 * abandons the whole record.
 */
#include "game/presentation/character_records.hpp"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.hpp"

namespace game {

void CharacterBody::AddDefault(const engine::PictureRef& sprite) {
  characterBodyName = "default";
  characterBodySprite = sprite;
}

engine::Vec2 ReadVec2(const nlohmann::json& json, engine::Vec2 fallback) {
  // All or nothing: [3] and ["3", 4] both give the whole fallback, never half a pair. Elements
  // past the second are ignored, so [3, 4, 9] reads as (3, 4).
  if (!json.is_array() || json.size() < 2 || !json[0].is_number() || !json[1].is_number())
    return fallback;
  return {json[0].get<float>(), json[1].get<float>()};
}

engine::PictureRef ResolvePicture(const std::string& resourcePath) {
  // An outfit or face without a picture key arrives here as an empty path; returning before the
  // load keeps it from being reported as missing.
  if (resourcePath.empty()) return {};
  return engine::Resources::Load<engine::PictureRef>(resourcePath).value_or(engine::PictureRef{});
}

namespace {

CharacterBody ReadBody(const nlohmann::json& json) {
  CharacterBody body;
  body.characterBodyName = json.value("characterBodyName", "");
  body.characterBodySprite = ResolvePicture(json.value("characterBodySprite", ""));
  if (json.contains("bodyPosition"))
    body.bodyPosition = ReadVec2(json["bodyPosition"], body.bodyPosition);
  if (json.contains("characterEmotionPosition"))
    body.characterEmotionPosition =
        ReadVec2(json["characterEmotionPosition"], body.characterEmotionPosition);
  if (const auto scale = json.find("characterEmotionScale");
      scale != json.end() && scale->is_array()) {
    // Unlike ReadVec2, each component stands alone: [2, "x"] gives (2, 1, 1).
    for (size_t i = 0; i < 3 && i < scale->size(); ++i)
      if ((*scale)[i].is_number()) body.characterEmotionScale[i] = (*scale)[i].get<float>();
  }
  if (const auto emotions = json.find("characterEmotions");
      emotions != json.end() && emotions->is_array()) {
    for (const nlohmann::json& entry : *emotions) {
      body.characterEmotions.push_back(
          CharacterEmotion{entry.value("characterEmotionName", ""),
                           ResolvePicture(entry.value("characterEmotionSprite", ""))});
    }
  }
  return body;
}

}  // namespace

CharacterRecord ReadCharacterRecord(const nlohmann::json& json) {
  CharacterRecord record;
  record.characterTag = json.value("characterTag", "");
  record.characterName = json.value("characterName", "");
  record.sortingLayer = json.value("sortingLayer", record.sortingLayer);
  if (json.contains("pivot")) record.pivot = ReadVec2(json["pivot"], record.pivot);
  if (const auto outlooks = json.find("characterOutlooks");
      outlooks != json.end() && outlooks->is_array()) {
    // Authored order matters: the first outfit is the one a template shows and the one
    // SetBodyByTag falls back to.
    for (const nlohmann::json& entry : *outlooks)
      record.characterOutlooks.push_back(ReadBody(entry));
  }
  return record;
}

CharacterStageRecord ReadCharacterStageRecord(const nlohmann::json& json) {
  CharacterStageRecord record;
  record.emotionSwapTime = json.value("emotionSwapTime", record.emotionSwapTime);
  if (const auto slots = json.find("characterSlots"); slots != json.end() && slots->is_array()) {
    for (const nlohmann::json& entry : *slots) {
      CharacterSlotRecord slot;
      slot.pointTag = entry.value("pointTag", "");
      if (entry.contains("position")) slot.position = ReadVec2(entry["position"], slot.position);
      // A slot without a scale takes this literal, so changing the default in CharacterSlotRecord
      // alone would not affect slots read from JSON.
      slot.scale = entry.value("scale", 1.0f);
      record.characterSlots.push_back(std::move(slot));
    }
  }
  return record;
}

}  // namespace game
