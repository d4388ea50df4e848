#pragma once

#include <functional>

#include "engine/assets/picture_ref.hpp"
#include "engine/math/color.hpp"
#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "game/core/types/story_line.hpp"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace game {

// One answer the player can pick: shows the choice's text, fades in, and on a click runs the
// action its owner gave it. The special kinds get their owner's look and run the action directly.
class ChoiceButton : public engine::ComponentOf<ChoiceButton> {
 public:
  // Authored references.
  engine::Label* choiceText = nullptr;
  engine::Image* choiceBg = nullptr;

  // The special kinds' look; called before LoadChoice.
  void SetButtonColor(const engine::PictureRef& buttonSprite, const engine::Color& textColor);
  void LoadChoice(const ChoiceForm& choiceContent, std::function<void()> onClickAction);
  // Remembers the current colours and makes the button invisible, ready for the fade-in.
  void SaveColor();
  // Fades back to the remembered colours over `showTime` game seconds; `callback` runs one
  // frame after the fade ends.
  void ShowChoice(float showTime, std::function<void()> callback);

  game::ChoiceType ChoiceType() const { return choiceType; }
  const engine::Color& InitChoiceColor() const { return initChoiceColor; }
  const engine::Color& InitChoiceTextColor() const { return initChoiceTextColor; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  static engine::Routine FadeIn(ChoiceButton* self, float showTime);
  void ProcessPremiumChoice();

  engine::Color initChoiceColor;
  engine::Color initChoiceTextColor;
  game::ChoiceType choiceType = game::ChoiceType::Default;
  engine::Button* choiceButton = nullptr;
  std::function<void()> choiceCallbackAction = [] {};
  std::function<void()> showAnimationCallback = [] {};
  engine::RoutineHandle fade;
};

}  // namespace game
