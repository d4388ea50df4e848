#pragma once

#include <string>

#include "engine/scene/object.hpp"

namespace engine {
class Node;
}

namespace game {

class CharacterSettings;

// A named place on the stage and the character standing there, if any.
class CharacterSlot {
 public:
  CharacterSlot() = default;
  CharacterSlot(std::string pointTag, engine::Node* placementPointRoot)
      : pointTag(std::move(pointTag)), placementPointRoot(placementPointRoot) {}

  const std::string& PointTag() const { return pointTag; }
  engine::Node* PlacementPointRoot() const { return placementPointRoot; }
  // The placed character's object and settings; null when the slot is free (or the object is gone).
  engine::Node* Character() const { return character.Get(); }
  CharacterSettings* GetCharacterSettings() const { return characterSettings.Get(); }

  // Remembers the character and attaches it at the anchor's origin.
  void PlaceCharacter(engine::Node& object);
  // Forgets the character (the object itself is left alone).
  void ClearSlot();
  // Moves the placed character, if any, to the sorting layer named by `layerIndex`.
  void SetTargetLayer(int layerIndex);

  std::string pointTag;
  engine::Node* placementPointRoot = nullptr;

 private:
  engine::Handle<engine::Node> character;
  engine::Handle<CharacterSettings> characterSettings;
};

}  // namespace game
