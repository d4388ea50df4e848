/*
 * Computes UI rectangles on demand from anchors, pivot and offsets. GetRect asks ParentRect, which
 * asks NodeRect of the parent, and so on upwards until a canvas or the reference size ends the
 * recursion; no result is stored, so each query walks the ancestors again. The setters all go
 * through Assign, which reports a visual change only when a value differs.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {
namespace {

template <class T>
void Assign(const RectTransform& owner, T& field, const T& value) {
  if (field == value) return;
  field = value;
  owner.MarkVisualChange();
}

}  // namespace

void RectTransform::SetAnchorMin(Vec2 value) { Assign(*this, anchorMin_, value); }
void RectTransform::SetAnchorMax(Vec2 value) { Assign(*this, anchorMax_, value); }
void RectTransform::SetPivot(Vec2 value) { Assign(*this, pivot_, value); }
void RectTransform::SetAnchoredPosition(Vec2 value) { Assign(*this, anchoredPosition_, value); }
void RectTransform::SetSizeDelta(Vec2 value) { Assign(*this, sizeDelta_, value); }

// The pivot may stay as it is: with no offsets the rectangle equals the parent's for any pivot.
void RectTransform::Stretch() {
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  SetAnchoredPosition({});
  SetSizeDelta({});
}

Rect NodeRect(const Node& node) {
  // GetRect looks for the canvas first itself: asked once per level of the parents.
  if (const RectTransform* rect = node.GetComponent<RectTransform>()) return rect->GetRect();
  if (const Canvas* canvas = node.GetComponent<Canvas>()) return canvas->CanvasRect();
  if (const Node* parent = node.Parent()) return NodeRect(*parent);
  return {0.0f, 0.0f, Canvas::ReferenceWidth, Canvas::ReferenceHeight};
}

RectTransform& EnsureRectTransform(Node& node) {
  if (RectTransform* rect = node.GetComponent<RectTransform>()) return *rect;
  return node.AddComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
  const Node& node = GetNode();
  if (const Node* parent = node.Parent()) return NodeRect(*parent);
  return {0.0f, 0.0f, Canvas::ReferenceWidth, Canvas::ReferenceHeight};
}

Rect RectTransform::GetRect() const {
  if (const Canvas* canvas = GetNode().GetComponent<Canvas>()) return canvas->CanvasRect();
  const Rect parent = ParentRect();
  Rect result;
  for (int axis = 0; axis < 2; ++axis) {
    const float start = parent.Position()[axis];
    const float extent = parent.Size()[axis];
    const float areaMin = start + extent * anchorMin_[axis];
    const float areaMax = start + extent * anchorMax_[axis];
    // With a parent from 0 to 200, anchors and pivot at 0.5 and a delta of 100, the area shrinks
    // to the point 100, the size is 100 and the origin 50.
    const float size = areaMax - areaMin + sizeDelta_[axis];
    const float pivotPoint = areaMin + (areaMax - areaMin) * pivot_[axis] + anchoredPosition_[axis];
    const float origin = pivotPoint - size * pivot_[axis];
    if (axis == 0) {
      result.x = origin;
      result.width = size;
    } else {
      result.y = origin;
      result.height = size;
    }
  }
  return result;
}

void RectTransform::SetSize(int axis, float size) {
  const float parentExtent = ParentRect().Size()[axis];
  Vec2 delta = sizeDelta_;
  // Solves GetRect's size formula for the delta: a size of 150 in a parent of 200 with anchors 0
  // and 1 stores -50. The pivot point stays put, so the node grows around it.
  delta[axis] = size - parentExtent * (anchorMax_[axis] - anchorMin_[axis]);
  SetSizeDelta(delta);
}

void RectTransform::PlaceAlong(int axis, float position, float size) {
  Vec2 min = anchorMin_;
  Vec2 max = anchorMax_;
  min[axis] = 0.0f;
  max[axis] = 0.0f;
  SetAnchors(min, max);
  Vec2 delta = sizeDelta_;
  delta[axis] = size;
  SetSizeDelta(delta);
  Vec2 anchored = anchoredPosition_;
  // GetRect subtracts size * pivot again, so the start edge lands on `position`: position 30, size
  // 40 and pivot 0.5 store 50, and the origin is 50 - 20 = 30.
  anchored[axis] = position + size * pivot_[axis];
  SetAnchoredPosition(anchored);
}

}  // namespace engine
