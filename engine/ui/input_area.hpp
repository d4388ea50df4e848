/*
 * Gives a node's rectangle pointer handling without a Graphic: each handler override passes the
 * event data it receives straight on to the matching public event, which owners can listen to.
 */
#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/event.hpp"
#include "engine/ui/pointer.hpp"

namespace engine {

// An invisible area over its node's rectangle that reports pointer down, up and click.
class InputArea : public ComponentOf<InputArea>,
                  public RaycastTarget,
                  public PointerDownHandler,
                  public PointerUpHandler,
                  public PointerClickHandler {
 public:
  Event<const PointerEventData&> onPointerDown;
  Event<const PointerEventData&> onPointerUp;
  Event<const PointerEventData&> onClick;

  // Has no switch of its own, unlike Graphic, where SetRaycastEnabled decides the answer.
  bool IsRaycastTarget() const override { return true; }
  void OnPointerDown(const PointerEventData& event) override { onPointerDown.Invoke(event); }
  void OnPointerUp(const PointerEventData& event) override { onPointerUp.Invoke(event); }
  void OnPointerClick(const PointerEventData& event) override { onClick.Invoke(event); }
};

}  // namespace engine
