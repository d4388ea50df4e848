/*
 * Assembles the two managers of the stage under a parent node, from authored records with built-in
 * fallbacks. Each builder creates an inactive node, adds the manager, fills its settings and only
 * then activates the node. The character stage also names the sorting layers and orders its slot
 * anchors for drawing.
 */
#include "game/presentation/build_stage.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/sprites/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "game/core/game_elements_collector.hpp"
#include "game/presentation/background_manager_behaviour.hpp"
#include "game/presentation/background_settings.hpp"
#include "game/presentation/character_manager_behaviour.hpp"
#include "game/presentation/characters_container.hpp"

namespace game {
namespace {

constexpr const char* kStagePath = "Character System/Character Stage";
constexpr const char* kBackgroundsPath = "Backgrounds/Backgrounds Container";
constexpr float kCanvasMiddle = engine::Canvas::ReferenceWidth / 2.0f;

// A missing or damaged record gives a default CharacterStageRecord, so the caller needs no error
// path of its own.
CharacterStageRecord LoadStage() {
  const auto json = engine::Resources::Load<nlohmann::json>(kStagePath);
  if (!json) return {};
  try {
    return ReadCharacterStageRecord(*json);
  } catch (const nlohmann::json::exception& error) {
    engine::Log::Error(
        engine::LogCategory::Content,
        std::string("Character Stage: Resources/") + kStagePath + " is damaged: " + error.what());
    return {};
  }
}

}  // namespace

void SetStageSortingLayers() {
  // The names are listed back to front. "1" to "3" must match the layer names
  // CharacterManagerBehaviour uses for the speaker and the listeners.
  engine::SortingLayers::SetNames({"Default", kBackgroundSortingLayer, "1", "2", "3"});
}

CharacterManagerBehaviour& BuildCharacterStage(engine::Node& parent) {
  SetStageSortingLayers();
  // Goes ahead of GameElementsCollector::Initialize() below, where the container is loaded.
  InstallCharactersContainerLoader();
  CharacterStageRecord stage = LoadStage();
  if (stage.characterSlots.empty()) {
    engine::Log::Error(
        "Character Stage: no slots are authored; slots \"1\", \"2\" and \"3\" are used");
    // The outer slots stand 260 to either side of the one at 540 and are drawn slightly smaller.
    stage.characterSlots = {
        {"1", {280, 1790}, 0.82f}, {"2", {540, 1790}, 0.9f}, {"3", {800, 1790}, 0.82f}};
  }
  engine::Node& node = parent.CreateChild("Character Manager Behaviour");
  // Inactive while the settings are filled in, so the manager does not go live half configured.
  node.SetActive(false);
  auto& manager = node.AddComponent<CharacterManagerBehaviour>();
  manager.settings.emotionSwapTime = stage.emotionSwapTime;
  for (const CharacterSlotRecord& slot : stage.characterSlots) {
    engine::Node& anchor = node.CreateChild("Slot " + slot.pointTag);
    anchor.SetLocalPosition(slot.position);
    anchor.SetLocalScale({slot.scale, slot.scale});
    manager.settings.characterSlots.emplace_back(slot.pointTag, &anchor);
  }
  // Characters sharing a sorting layer draw in scene order: the slots nearest the middle of the
  // screen come last, so before anyone has spoken the centre stands in front.
  std::vector<engine::Node*> anchors;
  for (const CharacterSlot& slot : manager.settings.characterSlots)
    anchors.push_back(slot.PlacementPointRoot());
  // Farthest from the middle first. If the middle is 540, slots at 280, 540 and 800 lie 260, 0 and
  // 260 away, giving "1", "3", "2"; the stable sort keeps "1" ahead of "3" on the tie.
  std::stable_sort(anchors.begin(), anchors.end(),
                   [](const engine::Node* a, const engine::Node* b) {
                     return std::abs(a->LocalPosition().x - kCanvasMiddle) >
                            std::abs(b->LocalPosition().x - kCanvasMiddle);
                   });
  // Each call moves one anchor to the end, so the finished sibling order equals the sorted order.
  // The order in settings.characterSlots is not changed.
  for (engine::Node* anchor : anchors) anchor->SetAsLastSibling();
  // Loaded once: the start-up step that loads the container finds it done.
  GameElementsCollector::Initialize();
  manager.settings.charactersContainer = GameElementsCollector::CharactersContainer();
  node.SetActive(true);
  return manager;
}

BackgroundManagerBehaviour& BuildBackgroundManager(engine::Node& parent) {
  engine::Node& node = parent.CreateChild("Background Manager Behaviour");
  node.SetActive(false);
  auto& manager = node.AddComponent<BackgroundManagerBehaviour>();
  // Load may return null; the manager then treats the list of backgrounds as empty.
  manager.settings.backgroundsContainer = BackgroundsContainer::Load(kBackgroundsPath);
  node.SetActive(true);
  return manager;
}

}  // namespace game
