/*
 * Reveals a label's text by raising the alpha of its characters pass by pass, or shows it at once.
 * EnableFadeAnimation keeps the end callback in registeredAction and starts Fade, which runs
 * across frames and takes the callback out once the last character is opaque. A finished fade, a
 * hidden block and OnDisable all leave the label in startColor at full alpha.
 */
#include "game/blog/tmp_color_manipulation.hpp"

#include <algorithm>

#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"

namespace game {

void TMPColorManipulation::HideText() {
  if (text) text->SetColor(text->GetColor().WithAlpha(0.0f));
}

void TMPColorManipulation::ShowText() {
  if (text) text->SetColor(text->GetColor().WithAlpha(1.0f));
}

void TMPColorManipulation::SetOpaqueStartColour() {
  if (text) text->SetColor(startColor.WithAlpha(1.0f));
}

// Without a label, or with animate false, the callback is not called.
void TMPColorManipulation::EnableFadeAnimation(bool animate,
                                               std::function<void()> onAnimationEndAction) {
  if (!text) return;
  if (!animate) {
    text->ForceMeshUpdate();
    SetOpaqueStartColour();
    return;
  }
  text->SetColor(startColor);
  text->ForceMeshUpdate();
  registeredAction = onAnimationEndAction ? std::move(onAnimationEndAction) : [] {};
  if (GetNode().ActiveInHierarchy()) {
    StartRoutine(Fade(this));
    return;
  }
  SetOpaqueStartColour();
  std::function<void()> action = std::exchange(registeredAction, [] {});
  action();
}

void TMPColorManipulation::OnDisable() {
  // A hidden block shows its text as it is, without the fade.
  if (!text) return;
  text->SetColor(startColor);
  text->SetColor(startColor.WithAlpha(1.0f));
}

engine::Routine TMPColorManipulation::Fade(TMPColorManipulation* self) {
  engine::Label& label = *self->text;
  const size_t count = label.CharacterCount();
  std::vector<int> alpha(count, static_cast<int>(self->startColor.a * 255.0f + 0.5f));
  for (size_t i = 0; i < count; ++i)
    label.SetCharacterAlpha(i, static_cast<std::uint8_t>(alpha[i]));
  size_t first = 0;
  size_t last = 0;
  for (;;) {
    bool done = count == 0;
    // From alpha 0 a visible character needs 11 passes (ten reach 250, the next is capped at 255),
    // so the window spans up to 11 characters.
    for (size_t i = first; i <= last && i < count; ++i) {
      if (label.Character(i).visible)
        alpha[i] = std::min(255, alpha[i] + AlphaStep);
      else
        alpha[i] = 255;  // spaces have nothing to fade
      label.SetCharacterAlpha(i, static_cast<std::uint8_t>(alpha[i]));
      if (alpha[i] >= 255 && i == first) ++first;
    }
    if (first >= count) done = true;
    if (done) {
      self->SetOpaqueStartColour();
      // Emptied before the call, so a callback that starts another fade does not lose the new
      // action.
      std::function<void()> action = std::exchange(self->registeredAction, [] {});
      action();
      co_return;
    }
    if (last + 1 < count) ++last;
    // Short texts get longer pauses: 4 characters wait 0.06 s per pass, while beyond ten a pass
    // takes one frame.
    const double pause = 0.1 - 0.01 * static_cast<double>(count);
    if (pause > 0.0) {
      co_await engine::WaitSeconds{pause};
    } else {
      co_await engine::WaitFrame{};
    }
  }
}

void TMPColorManipulation::RemapReferences(const engine::CloneMap& map) { text = map.Remap(text); }

}  // namespace game
