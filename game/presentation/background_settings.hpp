#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec2.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The sorting layer backgrounds are drawn on, behind the character layers "1" to "3".
inline constexpr const char* kBackgroundSortingLayer = "Background";

// One location picture (component of each background template).
class BackgroundSettings : public engine::ComponentOf<BackgroundSettings> {
 public:
  std::string backgroundTag;
  std::string locationName;
  engine::SpriteRenderer* backgroundSpriteRenderer = nullptr;

  const std::string& BackgroundTag() const { return backgroundTag; }
  const std::string& LocationName() const { return locationName; }

 protected:
  // Looks up the sprite renderer on its own object.
  void Awake() override;
};

// The background templates, in lookup order; the first is the fallback.
class BackgroundsContainer {
 public:
  BackgroundsContainer() = default;
  BackgroundsContainer(const BackgroundsContainer&) = delete;
  BackgroundsContainer& operator=(const BackgroundsContainer&) = delete;
  ~BackgroundsContainer();

  std::vector<const BackgroundSettings*> backgroundList() const;
  void Add(std::unique_ptr<engine::Node> backgroundTemplate);
  // The backgrounds on which narration snaps to the bottom of the screen.
  std::vector<std::string> onBackgroundsToSnapToBottom;

  // The record at `resourcePath` ("backgroundList": {backgroundTag, locationName,
  // backgroundSprite, position}); null, with one error line, when it is missing or damaged.
  static std::shared_ptr<const BackgroundsContainer> Load(std::string_view resourcePath);

 private:
  std::vector<std::unique_ptr<engine::Node>> templates;
};

// A background template: a full picture whose top left corner sits at `position`.
std::unique_ptr<engine::Node> BuildBackgroundTemplate(const std::string& tag,
                                                      const std::string& locationName,
                                                      const std::string& spritePath,
                                                      engine::Vec2 position);

}  // namespace game
