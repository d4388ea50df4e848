#pragma once

#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"

namespace game {

// Turns presses on the full-screen in-person input area into the story's continue signal. Only
// the in-person story mode (and None, the mode a chapter starts in) listens; a release within
// `clickDelay` of its press also counts as a click. Pointer-down is bound to OnInputStarts and
// pointer-up to OnInputEnds (not the click as well, which would continue the story twice a tap).
class InputTriggerPanel : public engine::ComponentOf<InputTriggerPanel> {
 public:
  float clickDelay = 0.3f;

  bool CanDetectClick() const { return canDetectClick; }
  void OnInputStarts();
  void OnInputEnds();
  void OnClick();

 protected:
  void Awake() override;

 private:
  static engine::Routine ClickWindow(InputTriggerPanel* self, float delay);
  bool canDetectClick = false;
};

}  // namespace game
