#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class StoryManager;
class UIPanelSystem;

// The game is in play in the in-person scene (or in a chapter's first lines) and no panel lies
// over it: where lines may go on without a tap.
bool InPersonSceneIsOpen(const UIPanelSystem* panels);
// The driver shows an in-person line whole, no answers, and waits for a tap.
bool InPersonLineIsWaiting(const StoryManager& story);

// With the reading setting on, an in-person line goes on by itself once it is shown whole and
// has stayed for a delay that grows with its length. It waits while answers are offered, while
// another story mode (a chat, the blog, a timer, a journey) has the story, and while any panel
// lies over the scene. A tap on the scene (or a key that stands for one) pauses it, and that tap
// does nothing else; the mark, shown while the setting is on, says so and a tap on it resumes.
class AutoAdvance : public engine::ComponentOf<AutoAdvance> {
 public:
  // Authored references.
  StoryManager* story = nullptr;
  const UIPanelSystem* panels = nullptr;
  engine::Button* mark = nullptr;

  // A tap meant for the scene: true when it paused the lines going on (the tap is used up).
  bool TakeTap();
  void TogglePause();
  bool IsPaused() const { return paused; }
  // The setting is on and the scene is where lines go on by themselves (paused or not).
  bool IsInForce() const;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Update() override;

 private:
  void ShowMark(bool shown);

  bool paused = false;
  float waited = 0.0f;
  std::string waitingLine;
};

}  // namespace game
