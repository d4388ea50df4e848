#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/event.hpp"
#include "engine/ui/pointer.hpp"

namespace engine {

// A clickable control. Clicks reach the listeners only while the button is interactable,
// enabled, active, and no opacity group above it forbids interaction.
class Button : public ComponentOf<Button>,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
 public:
  Event<> onClick;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable here and allowed by the opacity groups above.
  bool IsInteractable() const;
  // Held down by a pointer (for the pressed look).
  bool IsPressed() const { return pressed_; }

  // Invokes the listeners as a click would (respecting IsInteractable).
  void Click();

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void OnDisable() override { pressed_ = false; }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
