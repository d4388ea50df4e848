/*
 * Loads the background records from JSON and turns each into a template node carrying a sprite
 * renderer and a BackgroundSettings. BackgroundsContainer owns those nodes and hands out plain
 * pointers to their settings, in the order they were added, for lookup and copying.
 */
#include "game/presentation/background_settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/sprites/sprite_renderer.hpp"
#include "game/presentation/character_records.hpp"

namespace game {

void BackgroundSettings::Awake() {
  // Stays null when the object has no renderer; that is logged, and nothing here stops the object
  // from being used.
  backgroundSpriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (!backgroundSpriteRenderer)
    engine::Log::Error("Background " + GetNode().Name() +
                       " has a BackgroundSettings but no sprite renderer on the same object");
}

// Defined here because destroying the unique_ptr elements needs the full engine::Node type, which
// the header only declares.
BackgroundsContainer::~BackgroundsContainer() = default;

// Builds a new list on each call. The pointers belong to the container's nodes and are valid only
// as long as it lives; a template without BackgroundSettings is left out.
std::vector<const BackgroundSettings*> BackgroundsContainer::backgroundList() const {
  std::vector<const BackgroundSettings*> list;
  for (const auto& node : templates)
    if (const auto* settings = node->GetComponent<BackgroundSettings>()) list.push_back(settings);
  return list;
}

void BackgroundsContainer::Add(std::unique_ptr<engine::Node> backgroundTemplate) {
  if (backgroundTemplate) templates.push_back(std::move(backgroundTemplate));
}

std::unique_ptr<engine::Node> BuildBackgroundTemplate(const std::string& tag,
                                                      const std::string& locationName,
                                                      const std::string& spritePath,
                                                      engine::Vec2 position) {
  std::unique_ptr<engine::Node> root = engine::Node::CreateTemplate(tag);
  root->SetLocalPosition(position);
  auto& sprite = root->AddComponent<engine::SpriteRenderer>();
  // Puts the picture's origin in its corner, so `position` places that corner and not the middle.
  sprite.pivot = {0.0f, 0.0f};
  sprite.SetSortingLayer(kBackgroundSortingLayer);
  sprite.SetPicture(ResolvePicture(spritePath));
  auto& settings = root->AddComponent<BackgroundSettings>();
  settings.backgroundTag = tag;
  settings.locationName = locationName;
  return root;
}

std::shared_ptr<const BackgroundsContainer> BackgroundsContainer::Load(
    std::string_view resourcePath) {
  const auto json = engine::Resources::Load<nlohmann::json>(resourcePath);
  if (!json) return nullptr;
  auto container = std::make_shared<BackgroundsContainer>();
  try {
    // A missing or non-array list is no error: the container simply stays without templates.
    if (const auto list = json->find("backgroundList"); list != json->end() && list->is_array()) {
      for (const nlohmann::json& entry : *list) {
        // Absent keys fall back to empty text and a zero position, but a text key holding another
        // type throws and ends the loop.
        container->Add(BuildBackgroundTemplate(
            entry.value("backgroundTag", ""), entry.value("locationName", ""),
            entry.value("backgroundSprite", ""),
            entry.contains("position") ? ReadVec2(entry["position"], {}) : engine::Vec2{}));
      }
    }
    container->onBackgroundsToSnapToBottom =
        json->value("onBackgroundsToSnapToBottom", std::vector<std::string>{});
  } catch (const nlohmann::json::exception& error) {
    // Entries added before the exception stay, and the container is still returned with them.
    engine::Log::Error(engine::LogCategory::Content, "Backgrounds Container: Resources/" +
                                                         std::string(resourcePath) +
                                                         " is damaged: " + error.what());
  }
  return container;
}

}  // namespace game
