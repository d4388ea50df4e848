#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class StoryManager;
class UIPanelSystem;

// With the reading setting on, the in-person lines shown are noted (ReadLines), and the "Skip"
// button goes on at speed through lines read in an earlier play. It stops at the first line not
// read yet, at answers, when another story mode (a chat, the blog, a timer, a journey) takes the
// story, when a panel opens, and on the chapter's last line (never past its end). A tap on the
// scene or on the button stops it too.
class SkipRead : public engine::ComponentOf<SkipRead> {
 public:
  // Seconds a read line stays while skipping.
  static constexpr float SkipDelay = 0.05f;

  // Authored references.
  StoryManager* story = nullptr;
  const UIPanelSystem* panels = nullptr;
  engine::Button* button = nullptr;

  void ToggleSkipping();
  bool IsSkipping() const { return skipping; }
  // A tap meant for the scene: true when it stopped the skipping (the tap is used up).
  bool TakeTap();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Update() override;

 private:
  void SetSkipping(bool on);
  std::string ChapterName() const;

  bool skipping = false;
  float waited = 0.0f;
  std::string noted;
  bool notedWasRead = false;
};

}  // namespace game
