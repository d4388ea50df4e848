/*
 * Builds a small working stage for the presentation tests: made-up character records become
 * templates, and a manager with three slots runs in a headless scene. Tests act on it through the
 * bus with Set and read the outcome through In, Face and Swap. The bus and the game systems are
 * static, so one stage should exist at a time, and both its constructor and its destructor reset
 * them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_driver.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/scene/node.hpp"
#include "engine/sprites/sprite_renderer.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_state_system.hpp"
#include "game/presentation/build_stage.hpp"
#include "game/presentation/character_manager_behaviour.hpp"
#include "game/presentation/character_settings.hpp"
#include "game/presentation/characters_container.hpp"

namespace game::testing {

inline engine::PictureRef Picture(const std::string& path) { return {path, 700, 1300}; }

// A character with the given outfits, each with the faces "neutral", "smile", "sad".
inline CharacterRecord Character(const std::string& tag, std::vector<std::string> outfits) {
  // The picture paths follow from the tags, so tests can work them out: "taya" with "apron" gives
  // the body "taya/body_apron" and faces such as "taya/apron_sad". "neutral" is added first, which
  // makes it the face shown when none is asked for.
  CharacterRecord record;
  record.characterTag = tag;
  record.characterName = tag;
  for (const std::string& outfit : outfits) {
    CharacterBody body;
    body.characterBodyName = outfit;
    body.characterBodySprite = Picture(tag + "/body_" + outfit);
    body.bodyPosition = {0.0f, 10.0f};
    body.characterEmotionPosition = {0.0f, 0.0f};
    for (const char* face : {"neutral", "smile", "sad"})
      body.characterEmotions.push_back({face, Picture(tag + "/" + outfit + "_" + face)});
    record.characterOutlooks.push_back(std::move(body));
  }
  return record;
}

// A stage with slots "1", "2", "3" in a headless scene; the cross-fade takes 0.25 s, i.e.
// 15 frames of 1/60 s.
class StageFixture {
 public:
  explicit StageFixture(std::vector<CharacterRecord> characters) {
    // These resets must come before the node is activated, since resetting the bus later would
    // drop what the manager has subscribed.
    PublisherSubscriber::Reset();
    GameStateSystem::ResetForTests();
    ChapterSystem::ResetForTests();
    SetStageSortingLayers();
    auto built = std::make_shared<CharactersContainer>();
    for (const CharacterRecord& record : characters) built->Add(BuildCharacterTemplate(record));
    container = built;
    engine::Node& node = driver.GetScene().CreateNode("Character Manager Behaviour");
    // The node sleeps while the settings and slots are filled in, and is switched on only when
    // they are complete.
    node.SetActive(false);
    manager = &node.AddComponent<CharacterManagerBehaviour>();
    manager->settings.emotionSwapTime = 0.25f;
    manager->settings.charactersContainer = container;
    for (const char* tag : {"1", "2", "3"})
      manager->settings.characterSlots.emplace_back(tag,
                                                    &node.CreateChild(std::string("Slot ") + tag));
    node.SetActive(true);
  }
  ~StageFixture() {
    // The bus is cleared while the driver and its scene still exist, so no subscription is left
    // pointing to a manager that is about to be destroyed.
    PublisherSubscriber::Reset();
    GameStateSystem::ResetForTests();
    ChapterSystem::ResetForTests();
  }

  // Static, because the request travels over the bus and needs no stage object. The facing is
  // always "left" and the silhouette empty; an empty face leaves the choice to the manager.
  static void Set(const std::string& tag, const std::string& slot, const std::string& outfit,
                  const std::string& face = "") {
    PublisherSubscriber::Publish(SetCharacterAction{tag, slot, "left", outfit, "", face});
  }
  // The character standing in a slot, or null.
  CharacterSettings* In(const std::string& slot) const {
    const CharacterSlot* found = manager->SlotByTag(slot);
    return found ? found->GetCharacterSettings() : nullptr;
  }
  static const engine::SpriteRenderer& Face(const CharacterSettings& c) {
    return *c.faceEmotionSpriteRenderer;
  }
  static const engine::SpriteRenderer& Swap(const CharacterSettings& c) {
    return *c.faceEmotionSwapSpriteRenderer;
  }

  engine::HeadlessDriver driver;
  engine::ScopedLogCapture log;
  std::shared_ptr<const CharactersContainer> container;
  // A plain pointer to a component that belongs to a node in the driver's scene, so it is valid
  // only as long as the driver.
  CharacterManagerBehaviour* manager = nullptr;
};

}  // namespace game::testing
