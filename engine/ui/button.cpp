/*
 * Tracks the pressed look and passes clicks on to the listeners, with IsInteractable deciding at
 * the moment of each press or click.
 */
#include "engine/ui/button.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/opacity_group.hpp"

namespace engine {

void Button::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  MarkVisualChange();
}

bool Button::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && GroupsAllowInteraction(GetNode());
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  MarkVisualChange();
}

void Button::OnPointerUp(const PointerEventData&) {
  // Tests only pressed_, so a button that stops being interactable while held still loses its
  // pressed look on release.
  if (!pressed_) return;
  pressed_ = false;
  MarkVisualChange();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace engine
