#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "game/presentation/character_records.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class CharacterManagerBehaviour;

// A character on stage (each placed character is a copy of its template): three sprite
// renderers (body, face, and a second face used for cross-fading) and the outfits. Dresses
// itself by outfit name, changes faces with a cross-fade and moves to a sorting layer.
class CharacterSettings : public engine::ComponentOf<CharacterSettings> {
 public:
  // Authored.
  std::string characterTag;
  std::string characterName;
  engine::SpriteRenderer* bodySpriteRenderer = nullptr;
  engine::SpriteRenderer* faceEmotionSpriteRenderer = nullptr;
  engine::SpriteRenderer* faceEmotionSwapSpriteRenderer = nullptr;
  std::vector<CharacterBody> characterOutlooks;
  // Set by InitializeCharacter.
  CharacterManagerBehaviour* characterManagerBehaviour = nullptr;

  const std::string& CharacterTag() const { return characterTag; }
  const std::string& CharacterName() const { return characterName; }
  // The current emotion's / outfit's name, or the empty text when there is none.
  std::string CurrentEmotion() const;
  std::string CurrentOutfit() const;

  void InitializeCharacter(CharacterManagerBehaviour& manager);
  // Dresses the character in the outfit named `bodyTag`; the face snaps (without a fade) to
  // the load face when the outfit changes or no face was chosen yet.
  void SetBodyByTag(const std::string& bodyTag, const std::string& emotionTagOnCharacterLoad);
  // Chooses a face of the current outfit by substring and cross-fades to it.
  void SetEmotionTag(const std::string& emotionTag);
  // Moves the body and the face renderers to the sorting layer `layerId`.
  void SetToLayer(const std::string& layerId);
  // A listener is drawn a little darker than the one who speaks.
  void SetListening(bool listening);
  bool IsListening() const { return shade != engine::Color::White(); }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  static engine::Routine FaceCrossFade(CharacterSettings* self);
  float SwapTime() const;

  std::optional<CharacterEmotion> currentEmotion;
  std::optional<CharacterBody> currentOutlook;
  engine::Color shade = engine::Color::White();
};

}  // namespace game
