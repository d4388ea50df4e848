#pragma once

#include <functional>

#include "engine/math/color.hpp"
#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Label;
}

namespace game {

// Fades a paragraph in character by character: a window of characters moves along the text,
// each step adding 25 to the alpha of every visible character in it.
class TMPColorManipulation : public engine::ComponentOf<TMPColorManipulation> {
 public:
  static constexpr int AlphaStep = 25;

  engine::Color startColor{0.17f, 0.18f, 0.26f, 0.0f};  // the fade starts from it
  engine::Label* text = nullptr;

  // Transparent text, colour channels kept.
  void HideText();
  // Fully opaque text.
  void ShowText();
  // With `animate`, fades the text in and calls `onAnimationEndAction` at the end (at once
  // when the block is hidden); without it, shows the text in its start colour, fully opaque.
  void EnableFadeAnimation(bool animate, std::function<void()> onAnimationEndAction);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnDisable() override;

 private:
  static engine::Routine Fade(TMPColorManipulation* self);
  void SetOpaqueStartColour();
  std::function<void()> registeredAction = [] {};
};

}  // namespace game
