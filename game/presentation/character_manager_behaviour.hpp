#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "game/chapters/saved_slot_state.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/presentation_actions.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/presentation/character_slot.hpp"

namespace game {

class CharacterSettings;
class CharactersContainer;

// The character stage: a fixed list of slots; spawns, dresses, re-faces, removes and
// highlights characters on the story's requests, and hands the slot states to the chapter
// system when the game is saved.
class CharacterManagerBehaviour : public engine::ComponentOf<CharacterManagerBehaviour> {
 public:
  // What the scene authors; a copy (a template's instance) keeps all of it, and a field
  // added here is copied with the rest. What the object builds while it runs stays outside.
  // The first slot is the fallback.
  struct Settings {
    std::vector<CharacterSlot> characterSlots;
    float emotionSwapTime = 0.25f;
    std::shared_ptr<const CharactersContainer> charactersContainer;
  };
  Settings settings;

  CharacterManagerBehaviour() = default;
  // The settings, with the slots emptied of the original's characters.
  CharacterManagerBehaviour(const CharacterManagerBehaviour& other);

  float EmotionSwapTime() const { return settings.emotionSwapTime; }
  // The characters on stage (live ones only), oldest first.
  std::vector<CharacterSettings*> SpawnedCharacters() const;
  // The slot of that name (equal), or null.
  const CharacterSlot* SlotByTag(const std::string& pointTag) const;

  void OnSetCharacter(const SetCharacterAction& request);
  void OnRemoveCharacter(const RemoveCharacterAction& request);
  void RemoveAllCharacters();
  void OnTargetCharacter(const TargetCharacterAction& request);
  // One SavedSlotState per slot, in slot order.
  std::vector<SavedSlotState> SlotStates() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void RemoveCharacter(const std::string& characterTag);
  void OnSaveStage();
  void OnGameStateChange(const GameStateChangeAction& change);

  std::vector<engine::Handle<CharacterSettings>> spawnedCharacters;
  Subscriptions subscriptions;
};

}  // namespace game
