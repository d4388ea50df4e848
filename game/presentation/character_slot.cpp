/*
 * Ties a character object to a stage anchor through handles, without owning the object or
 * destroying it.
 */
#include "game/presentation/character_slot.hpp"

#include "engine/scene/node.hpp"
#include "game/presentation/character_settings.hpp"

namespace game {

void CharacterSlot::PlaceCharacter(engine::Node& object) {
  character = &object;
  characterSettings = object.GetComponent<CharacterSettings>();
  object.SetParent(placementPointRoot);
  // Set after the parent, so that the zero offset is measured from the new anchor.
  object.SetLocalPosition({0.0f, 0.0f});
}

void CharacterSlot::ClearSlot() {
  character = nullptr;
  characterSettings = nullptr;
}

void CharacterSlot::SetTargetLayer(int layerIndex) {
  if (CharacterSettings* settings = characterSettings.Get())
    settings->SetToLayer(std::to_string(layerIndex));
}

}  // namespace game
