#pragma once

#include <functional>

#include "engine/math/color.hpp"
#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "game/core/types/story_line.hpp"
#include "game/ui/typed_text.hpp"

namespace engine {
class Image;
class Label;
class Node;
class VerticalLayout;
}  // namespace engine

namespace game {

// The speech box of the in-person scene: a name bubble (shown only when someone speaks) above a
// content bubble with the line's text. The protagonist's lines sit on the left, everyone else's
// on the right. Filled invisible, then faded in; the fade's end calls the owner back.
class InPersonTextField : public engine::ComponentOf<InPersonTextField> {
 public:
  // Authored references.
  engine::Label* characterNameText = nullptr;
  engine::Node* characterNameHolder = nullptr;
  engine::Label* contentText = nullptr;
  engine::VerticalLayout* vlg = nullptr;
  engine::Image* nameBubbleArrow = nullptr;
  engine::Image* nameBg = nullptr;
  engine::Image* contentBg = nullptr;

  // Fills the box with a line and makes it invisible, ready for the fade-in.
  void SetDataToTextContainer(const StoryLine& data);
  // Fades the box in over `showTime` seconds of game time, then runs `callback`. A fade still
  // running is dropped with its callback. Nothing runs while the box is hidden. The text types
  // out at `charactersPerSecond` meanwhile and after (0: whole at once); the callback does not
  // wait for it.
  void ShowContent(float showTime, std::function<void()> callback,
                   float charactersPerSecond = 0.0f);
  // The line on show again, in the language selected now: no new fade; a line still typing out
  // shows whole.
  void ShowInSelectedLanguage(const StoryLine& data);
  // The line is still typing out (the box is shown).
  bool IsTyping() const;
  // The rest of the line at once.
  void ShowWholeLine();

  const engine::Color& TextInitColor() const { return textInitColor; }
  bool IsShowing() const;

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  static engine::Routine FadeIn(InPersonTextField* self, float showTime);
  static engine::Routine TypeOut(InPersonTextField* self);
  void ApplyFade(float fraction);
  bool NameShown() const;

  engine::Color textInitColor = engine::Color::Clear();
  std::function<void()> showAnimationCallback = [] {};
  engine::RoutineHandle fade;
  engine::RoutineHandle typeOut;
  TypedText typing;
};

}  // namespace game
