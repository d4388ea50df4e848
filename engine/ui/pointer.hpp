#pragma once

#include "engine/math/vec2.hpp"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // canvas coordinates now
  Vec2 pressPosition;  // where the press started
  Vec2 delta;          // movement since the previous event of this pointer
  bool dragging = false;
};

// Interfaces a component implements to receive pointer events. The event system sends each
// event to the first node, from the hit node up through its ancestors, that has an active
// component implementing the interface.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};
// A click: press and release on the same handler without a drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
  virtual void OnDrag(const PointerEventData& event) = 0;
  virtual void OnEndDrag(const PointerEventData& event) = 0;
};

// Something the hit test can find under a point.
class RaycastTarget {
 public:
  virtual ~RaycastTarget() = default;
  virtual bool IsRaycastTarget() const = 0;
};

}  // namespace engine
