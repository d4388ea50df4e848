/*
 * Loads the authored character list and keeps one template node per readable character. Load reads
 * the list, turns each path into a CharacterRecord, and passes it through BuildCharacterTemplate
 * to Add, which takes ownership. A character that fails to load is left out without stopping the
 * others.
 */
#include "game/presentation/characters_container.hpp"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/sprites/sprite_renderer.hpp"
#include "game/core/game_elements_collector.hpp"
#include "game/presentation/character_settings.hpp"

namespace game {

// Defined here, where engine::Node is a complete type, as destroying the owned nodes requires.
CharactersContainer::~CharactersContainer() = default;

// The pointers belong to the container's templates and must not outlive it.
std::vector<const CharacterSettings*> CharactersContainer::charactersList() const {
  std::vector<const CharacterSettings*> list;
  for (const auto& node : templates)
    if (const auto* settings = node->GetComponent<CharacterSettings>()) list.push_back(settings);
  return list;
}

void CharactersContainer::Add(std::unique_ptr<engine::Node> characterTemplate) {
  // Null is dropped here, which is why charactersList can dereference every stored node unchecked.
  if (characterTemplate) templates.push_back(std::move(characterTemplate));
}

std::unique_ptr<engine::Node> BuildCharacterTemplate(const CharacterRecord& record) {
  std::unique_ptr<engine::Node> root = engine::Node::CreateTemplate(record.characterTag);
  // Authored pivots count y upwards; the scene's y runs down.
  const engine::Vec2 pivot{record.pivot.x, 1.0f - record.pivot.y};
  // Body and faces share one pivot and one layer, so they line up and sort together. An authored
  // pivot of (0.5, 0) arrives here as (0.5, 1), the bottom centre with y running down.
  const auto renderer = [&](engine::Node& node) -> engine::SpriteRenderer& {
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.pivot = pivot;
    sprite.SetSortingLayer(record.sortingLayer);
    return sprite;
  };
  // The body sits on the root and the faces on children, so when SetBodyByTag moves the root the
  // faces follow.
  auto& body = renderer(*root);
  auto& face = renderer(root->CreateChild("Face"));
  auto& swap = renderer(root->CreateChild("Face Swap"));
  swap.SetEnabled(false);
  // Only a starting picture: no outfit counts as worn until SetBodyByTag is called.
  if (!record.characterOutlooks.empty())
    body.SetPicture(record.characterOutlooks.front().characterBodySprite);

  auto& settings = root->AddComponent<CharacterSettings>();
  settings.characterTag = record.characterTag;
  settings.characterName = record.characterName;
  settings.bodySpriteRenderer = &body;
  settings.faceEmotionSpriteRenderer = &face;
  settings.faceEmotionSwapSpriteRenderer = &swap;
  settings.characterOutlooks = record.characterOutlooks;
  return root;
}

std::shared_ptr<const CharactersContainer> CharactersContainer::Load(
    std::string_view resourcePath) {
  const auto listed = engine::Resources::TryLoad<nlohmann::json>(resourcePath);
  // Null means the list itself could not be loaded; a list without a usable "charactersList" gives
  // an empty container instead.
  if (!listed) return nullptr;
  auto container = std::make_shared<CharactersContainer>();
  const auto paths = listed->find("charactersList");
  if (paths == listed->end() || !paths->is_array()) {
    engine::Log::Error("Characters Container: Resources/" + std::string(resourcePath) +
                       " has no charactersList");
    return container;
  }
  for (const nlohmann::json& entry : *paths) {
    if (!entry.is_string()) continue;
    const std::string path = entry.get<std::string>();
    const auto json = engine::Resources::Load<nlohmann::json>(path);
    if (!json) continue;
    // The try sits inside the loop so that a value of the wrong kind costs only that one
    // character.
    try {
      container->Add(BuildCharacterTemplate(ReadCharacterRecord(*json)));
    } catch (const nlohmann::json::exception& error) {
      engine::Log::Error(
          engine::LogCategory::Content,
          "Characters Container: the character Resources/" + path + " is damaged: " + error.what());
    }
  }
  return container;
}

void InstallCharactersContainerLoader() {
  // Only hands over the callback; the container is loaded when the callback is invoked with a
  // path.
  GameElementsCollector::SetContainerLoader(
      [](std::string_view resourcePath) { return CharactersContainer::Load(resourcePath); });
}

}  // namespace game
