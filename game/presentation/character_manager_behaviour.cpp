/*
 * Puts characters into the stage's slots, brings the speaker to the front and saves who stands
 * where. Requests arrive over the bus: setting a character copies a template under a slot's
 * anchor, and targeting one changes layers and the listening state. A character on stage is
 * recorded twice, in spawnedCharacters and in its slot, and adding or removing one has to update
 * both. Lookups by slot walk settings.characterSlots in order, so the first match wins.
 */
#include "game/presentation/character_manager_behaviour.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/content_place.hpp"
#include "game/core/game_state_system.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/presentation/character_settings.hpp"
#include "game/presentation/characters_container.hpp"

namespace game {
namespace {

// The layers of slots "1", "2", "3" by the speaker's slot; the speaker is always on "3".
struct LayerRow {
  const char* speakerSlot;
  // Indexed like kSlotNames: layers[0] is for slot "1", layers[1] for "2", layers[2] for "3".
  int layers[3];
};
// With the speaker in "1", slot "2" goes to layer 1 and slot "3" to layer 2; with the speaker in
// "2", both neighbours share layer 2.
constexpr LayerRow kLayersBySpeaker[] = {
    {"1", {3, 1, 2}},
    {"2", {2, 3, 2}},
    {"3", {2, 1, 3}},
};
constexpr const char* kSlotNames[] = {"1", "2", "3"};

}  // namespace

CharacterManagerBehaviour::CharacterManagerBehaviour(const CharacterManagerBehaviour& other)
    : ComponentOf<CharacterManagerBehaviour>(other), settings(other.settings) {
  // The copied slots would otherwise still refer to the characters of the original. Its spawned
  // list and subscriptions are not copied either.
  for (CharacterSlot& slot : settings.characterSlots) slot.ClearSlot();
}

void CharacterManagerBehaviour::Awake() { Subscribe(); }
void CharacterManagerBehaviour::OnDestroy() { Unsubscribe(); }

void CharacterManagerBehaviour::Subscribe() {
  // Keeps a repeated call from adding the same handlers twice.
  if (!subscriptions.Empty()) return;
  subscriptions.Add<SetCharacterAction>({this, &CharacterManagerBehaviour::OnSetCharacter}, true);
  subscriptions.Add<RemoveCharacterAction>({this, &CharacterManagerBehaviour::OnRemoveCharacter},
                                           true);
  subscriptions.Add<RemoveAllCharactersAction>(
      {this, &CharacterManagerBehaviour::RemoveAllCharacters}, true);
  subscriptions.Add<TargetCharacterAction>({this, &CharacterManagerBehaviour::OnTargetCharacter},
                                           true);
  subscriptions.Add<SaveGameDataAction>({this, &CharacterManagerBehaviour::OnSaveStage}, true);
  subscriptions.Add<BecomeOfflineAction>({this, &CharacterManagerBehaviour::OnSaveStage}, true);
  subscriptions.Add<HandOverStateAction>({this, &CharacterManagerBehaviour::OnSaveStage}, true);
  subscriptions.Add<GameStateChangeAction>({this, &CharacterManagerBehaviour::OnGameStateChange},
                                           true);
}

void CharacterManagerBehaviour::Unsubscribe() { subscriptions.Clear(); }

std::vector<CharacterSettings*> CharacterManagerBehaviour::SpawnedCharacters() const {
  std::vector<CharacterSettings*> live;
  // Skips characters whose handle is empty or whose node is already waiting to be destroyed.
  for (const auto& character : spawnedCharacters)
    if (CharacterSettings* settings = character.Get();
        settings && !settings->GetNode().IsDestroyPending())
      live.push_back(settings);
  return live;
}

// Compares the tag exactly, unlike the slot search in OnSetCharacter. The pointer leads into
// settings.characterSlots and is invalid once that vector changes.
const CharacterSlot* CharacterManagerBehaviour::SlotByTag(const std::string& pointTag) const {
  for (const CharacterSlot& slot : settings.characterSlots)
    if (slot.PointTag() == pointTag) return &slot;
  return nullptr;
}

// Works in order: update or remove an earlier copy of the same character, find the template and
// the slot, empty the slot, then create the new copy. An empty character tag does nothing.
void CharacterManagerBehaviour::OnSetCharacter(const SetCharacterAction& request) {
  if (request.CharacterTag.empty()) return;

  for (CharacterSlot& slot : settings.characterSlots) {
    CharacterSettings* placed = slot.GetCharacterSettings();
    if (!placed || placed->CharacterTag() != request.CharacterTag) continue;
    // Already in the requested slot: only outfit and face change, and no new copy is made.
    if (slot.PointTag() == request.CharacterSlot) {
      placed->SetBodyByTag(request.CharacterOutfit, "");
      placed->SetEmotionTag(request.FaceTag);
      return;
    }
    // The character stands in another slot, so it is taken off there and created anew in the
    // requested one.
    RemoveCharacter(placed->CharacterTag());
  }

  const CharacterSettings* characterTemplate = nullptr;
  if (settings.charactersContainer) {
    for (const CharacterSettings* candidate : settings.charactersContainer->charactersList()) {
      if (text::Contains(candidate->CharacterTag(), request.CharacterTag)) {
        characterTemplate = candidate;
        break;
      }
    }
  }

  auto target = std::find_if(settings.characterSlots.begin(), settings.characterSlots.end(),
                             [&](const CharacterSlot& slot) {
                               return text::Contains(slot.PointTag(), request.CharacterSlot);
                             });
  // An unknown slot tag falls back to the first slot; with no slots at all there is nowhere to
  // stand.
  if (target == settings.characterSlots.end()) {
    engine::Log::Information("There is NO Character Slot with Given TAG : " +
                             request.CharacterSlot);
    if (settings.characterSlots.empty()) return;
    target = settings.characterSlots.begin();
  }
  // One character per slot: whoever stands here leaves before the new one is placed.
  if (const CharacterSettings* standing = target->GetCharacterSettings())
    RemoveCharacter(standing->CharacterTag());

  // Checked only after the slot was emptied, so an unknown character tag leaves the slot empty.
  if (!characterTemplate) {
    engine::Log::Error("There is NO Character with Given TAG : " + request.CharacterTag +
                       ContentPlace::Suffix());
    return;
  }
  engine::Scene* scene = GetNode().GetScene();
  if (!scene) return;
  CharacterSettings& copy = scene->Instantiate(*characterTemplate, target->PlacementPointRoot());
  copy.InitializeCharacter(*this);
  // RemoveCharacter searches this list, so a character missing from it could not be taken off by
  // tag.
  spawnedCharacters.emplace_back(&copy);
  target->PlaceCharacter(copy.GetNode());
  copy.SetBodyByTag(request.CharacterOutfit, request.FaceTag);
}

void CharacterManagerBehaviour::OnRemoveCharacter(const RemoveCharacterAction& request) {
  RemoveCharacter(request.CharacterTag);
}

void CharacterManagerBehaviour::RemoveCharacter(const std::string& characterTag) {
  // Trim's result is kept as an own string, because callers pass a reference to the tag inside the
  // very character destroyed below.
  const std::string tag = text::Trim(characterTag);
  const auto spawned =
      std::find_if(spawnedCharacters.begin(), spawnedCharacters.end(), [&](const auto& character) {
        return character && !character->GetNode().IsDestroyPending() &&
               character->CharacterTag() == tag;
      });
  if (spawned == spawnedCharacters.end()) {
    // Nothing has been changed at this point; an unknown tag only logs.
    engine::Log::Error("There is no Character with given TAG : " + tag + " : in scene;");
    return;
  }
  for (CharacterSlot& slot : settings.characterSlots) {
    if (const CharacterSettings* placed = slot.GetCharacterSettings();
        placed && placed->CharacterTag() == tag) {
      slot.ClearSlot();
      break;
    }
  }
  // The pointer is taken before erase, which invalidates `spawned`. From here on `settings` is the
  // character and hides the member of the same name.
  CharacterSettings* settings = spawned->Get();
  spawnedCharacters.erase(spawned);
  settings->GetNode().Destroy();
}

// Clears the list and the slots together, so neither keeps a character the other has dropped.
void CharacterManagerBehaviour::RemoveAllCharacters() {
  for (const auto& character : spawnedCharacters)
    if (CharacterSettings* settings = character.Get()) settings->GetNode().Destroy();
  spawnedCharacters.clear();
  for (CharacterSlot& slot : settings.characterSlots) slot.ClearSlot();
}

void CharacterManagerBehaviour::OnTargetCharacter(const TargetCharacterAction& request) {
  if (text::IsBlankOrEmpty(request.TargetCharacterTag)) return;
  // Question marks are dropped before the search, so "?Mira" looks for "Mira".
  const std::string tag = text::RemoveAll(request.TargetCharacterTag, "?");

  const CharacterSlot* speaker = nullptr;
  for (const CharacterSlot& slot : settings.characterSlots) {
    if (const CharacterSettings* placed = slot.GetCharacterSettings();
        placed && text::Contains(placed->CharacterTag(), tag)) {
      speaker = &slot;
      break;
    }
  }
  if (!speaker) {
    // The line's .ink place, when the sheets know its code (after the speaker's name).
    const std::string& line = request.CurrentLineCode;
    // For "Mira:ab12" find gives 4 and the code is "ab12". Without a colon npos + 1 wraps to 0, so
    // the whole line is used.
    const std::string place = LocalizationManager::SourcePlaceOf(line.substr(line.find(':') + 1));
    engine::Log::Error("There is no character in scene with given TAG : " + tag + " : at line : " +
                       text::Trim(line) + (place.empty() ? "" : " (" + place + ")"));
    return;
  }
  // The speaker goes to "3" whatever its slot is called, even when the table below has no row for
  // that slot.
  speaker->GetCharacterSettings()->SetToLayer("3");
  for (const CharacterSlot& slot : settings.characterSlots)
    if (CharacterSettings* placed = slot.GetCharacterSettings())
      placed->SetListening(&slot != speaker);

  const auto row =
      std::find_if(std::begin(kLayersBySpeaker), std::end(kLayersBySpeaker),
                   [&](const LayerRow& r) { return speaker->PointTag() == r.speakerSlot; });
  // A speaker in a slot outside the table leaves the other characters on their present layers.
  if (row == std::end(kLayersBySpeaker)) return;
  for (int column = 0; column < 3; ++column) {
    for (CharacterSlot& slot : settings.characterSlots) {
      if (slot.PointTag() != kSlotNames[column]) continue;
      // Empty slots are passed over, as there is no character to move.
      if (slot.GetCharacterSettings()) slot.SetTargetLayer(row->layers[column]);
      break;
    }
  }
}

// Gives one entry per slot, in slot order; an empty slot carries just its PointTag, so the saved
// state also tells which places were free.
std::vector<SavedSlotState> CharacterManagerBehaviour::SlotStates() const {
  std::vector<SavedSlotState> states;
  for (const CharacterSlot& slot : settings.characterSlots) {
    SavedSlotState state;
    if (const CharacterSettings* placed = slot.GetCharacterSettings()) {
      state.CharacterTag = placed->CharacterTag();
      state.CharacterEmotionTag = placed->CurrentEmotion();
      state.CharacterOutFitTag = placed->CurrentOutfit();
    }
    state.PointTag = slot.PointTag();
    states.push_back(std::move(state));
  }
  return states;
}

void CharacterManagerBehaviour::OnSaveStage() {
  // Outside Game the stage may already be cleared, and saving then would overwrite the slots with
  // empty ones.
  if (GameStateSystem::CurrentState() != GameState::Game) return;
  ChapterSystem::SaveCharactersState(SlotStates());
}

void CharacterManagerBehaviour::OnGameStateChange(const GameStateChangeAction& change) {
  // The characters also leave at ChapterComplete, where the background manager keeps its picture.
  if (change.GameState == GameState::Menu || change.GameState == GameState::ChapterComplete)
    RemoveAllCharacters();
}

}  // namespace game
