#pragma once

#include <vector>

#include "engine/math/vec2.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "game/scene/main_scene.hpp"

namespace engine {
class Engine;
class Node;
class ScrollView;
}  // namespace engine

namespace game {

// Plays the main scene from the keyboard, each key doing what a tap on the screen would (the
// tap goes through the same hit test, so a key never reaches what a finger could not):
// - Space, Return and → go on: the next line in person, the ending's next text, the
//   cutscene's continue;
// - 1–9 pick that answer in person, in the chat's answers and among the blog's phrases (the
//   answers are opened first where they wait behind their button);
// - ↑ and ↓ scroll the list or the log on top;
// - Tab and Shift+Tab move the focus through the buttons a tap can reach, in reading order,
//   with a ring around the focused one; Return and Space then press it.
// Escape belongs to BackKey, F11 to the window; any tap of the pointer drops the focus.
class KeyboardPlay : public engine::ComponentOf<KeyboardPlay> {
 public:
  MainScene scene;
  // Four bars around the focused button, drawn on top of everything; hidden without a focus.
  engine::Node* focusRing = nullptr;
  static constexpr float RingThickness = 8.0f;
  static constexpr float RingGap = 6.0f;

  // The button with the focus, or null.
  engine::Node* Focused() const { return focused_.Get(); }
  // The buttons Tab goes through now, in reading order.
  std::vector<engine::Node*> Focusable() const;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Update() override;

 private:
  bool Reachable(const engine::Node& node) const;
  void Tap(const engine::Node& node);
  bool GoOn();
  // Picked; or waiting for the answers (being opened, fading in: the number is kept a while);
  // or no answers to pick from. The answers' button is tapped only when `mayOpen`.
  enum class Answer { Picked, Waiting, None };
  Answer PickAnswer(int number, bool mayOpen);
  engine::ScrollView* ScrollTarget() const;
  void MoveFocus(bool backwards);
  void PlaceRing();

  engine::Engine* engine_ = nullptr;
  engine::Handle<engine::Node> focused_;
  int pendingAnswer_ = 0;  // an answer asked for while its answers were being opened
  int pendingFrames_ = 0;
};

class UiBuilder;

// The keyboard's player and its focus ring, the ring drawn over every panel of `uiRoot`.
KeyboardPlay& BuildKeyboardPlay(engine::Node& uiRoot, const UiBuilder& ui, const MainScene& built);

}  // namespace game
