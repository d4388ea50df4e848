#pragma once

#include "engine/math/rect.hpp"
#include "engine/math/vec2.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Node;

// Places a UI node inside its parent's rectangle (the nearest ancestor with a RectTransform,
// else the reference canvas). Coordinates are canvas units, y downwards; anchors and pivot
// are fractions of the parent's and own rectangle, (0,0) top left, (1,1) bottom right.
//   anchor area  = parent rect spanned by anchorMin..anchorMax
//   size         = anchor area size + sizeDelta
//   pivot point  = anchor area point at `pivot` + anchoredPosition
class RectTransform : public ComponentOf<RectTransform> {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 value);
  void SetAnchorMax(Vec2 value);
  void SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
  }
  void SetPivot(Vec2 value);
  void SetAnchoredPosition(Vec2 value);
  void SetSizeDelta(Vec2 value);

  // Fills the parent: anchors (0,0)-(1,1), no offsets.
  void Stretch();
  // The rectangle in canvas coordinates.
  Rect GetRect() const;
  Vec2 Size() const { return GetRect().Size(); }
  // Sets the size along one axis (0 = width, 1 = height), whatever the anchors.
  void SetSize(int axis, float size);
  void SetSize(Vec2 size) {
    SetSize(0, size.x);
    SetSize(1, size.y);
  }
  // Puts the node at `position` (distance from the parent's top or left edge) with `size`
  // along one axis, anchoring that axis to the parent's start edge. Layouts use this.
  void PlaceAlong(int axis, float position, float size);

  // The rectangle this node is placed in.
  Rect ParentRect() const;

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100.0f, 100.0f};
};

// The rectangle of a node: its own RectTransform's, a canvas's, or (for a node without one)
// the rectangle it sits in.
Rect NodeRect(const Node& node);
// The RectTransform of a node, added when missing.
RectTransform& EnsureRectTransform(Node& node);

}  // namespace engine
