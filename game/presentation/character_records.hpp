#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/picture_ref.hpp"
#include "engine/math/vec2.hpp"

namespace game {

// One face of an outfit.
struct CharacterEmotion {
  std::string characterEmotionName;
  engine::PictureRef characterEmotionSprite;
};

// One outfit: the body picture, where the body and the face sit, and the outfit's faces.
// Positions are canvas units relative to the slot anchor (x right, y down).
struct CharacterBody {
  std::string characterBodyName;
  engine::PictureRef characterBodySprite;
  engine::Vec2 bodyPosition{0.0f, 0.0f};
  engine::Vec2 characterEmotionPosition{1.0f, 1.0f};
  // The third component is kept for the record; pictures are flat.
  float characterEmotionScale[3] = {1.0f, 1.0f, 1.0f};
  std::vector<CharacterEmotion> characterEmotions;

  // The outfit a character without any gets: named "default", showing `sprite`, no faces.
  void AddDefault(const engine::PictureRef& sprite);
};

// The authored character record ("Characters/<tag>"): pictures are resource paths resolved
// when read; a missing picture is reported and stays empty.
struct CharacterRecord {
  std::string characterTag;
  std::string characterName;
  std::string sortingLayer = "1";
  // Fraction of the picture that sits on the node's position, y up as authored ((0.5, 0) is
  // the bottom centre).
  engine::Vec2 pivot{0.5f, 0.0f};
  std::vector<CharacterBody> characterOutlooks;
};

// One authored stage slot ("Character System/Character Stage").
struct CharacterSlotRecord {
  std::string pointTag;
  engine::Vec2 position{};
  float scale = 1.0f;
};

struct CharacterStageRecord {
  float emotionSwapTime = 0.25f;
  std::vector<CharacterSlotRecord> characterSlots;
};

// Readers of the authored JSON; missing fields keep their defaults. They throw
// nlohmann::json::exception for a value of the wrong kind.
CharacterRecord ReadCharacterRecord(const nlohmann::json& json);
CharacterStageRecord ReadCharacterStageRecord(const nlohmann::json& json);
// The pair [x, y], or the fallback when the value is not such a pair.
engine::Vec2 ReadVec2(const nlohmann::json& json, engine::Vec2 fallback);
// A picture by resource path: its size when it exists, else one error line and an empty picture.
engine::PictureRef ResolvePicture(const std::string& resourcePath);

}  // namespace game
