#include "engine/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void ScrollView::RemapReferences(const CloneMap& map) {
  content = map.Remap(content);
  viewport = map.Remap(viewport);
}

RectTransform* ScrollView::ContentTransform() const { return content.Get(); }

Rect ScrollView::ViewRect() const {
  if (const RectTransform* view = viewport.Get()) return view->GetRect();
  return NodeRect(GetNode());
}

Vec2 ScrollView::ContentPosition() const {
  const RectTransform* rect = ContentTransform();
  return rect ? rect->AnchoredPosition() : Vec2{};
}

Vec2 ScrollView::MoveContent(Vec2 offset) {
  RectTransform* rect = ContentTransform();
  if (!rect) return {};
  if (!horizontal) offset.x = 0.0f;
  if (!vertical) offset.y = 0.0f;
  const Rect view = ViewRect();
  const Rect current = rect->GetRect();
  Vec2 applied = offset;
  if (movement == ScrollMovement::Clamped) {
    for (int axis = 0; axis < 2; ++axis) {
      if (!(axis == 0 ? horizontal : vertical)) continue;
      const float viewStart = view.Position()[axis];
      const float viewExtent = view.Size()[axis];
      const float start = current.Position()[axis] + offset[axis];
      const float extent = current.Size()[axis];
      float lowest = viewStart + viewExtent - extent;  // content end at the viewport's end
      float highest = viewStart;                       // content start at the viewport's start
      if (extent <= viewExtent) lowest = highest = viewStart;
      const float clamped = std::clamp(start, lowest, highest);
      applied[axis] = offset[axis] + (clamped - start);
    }
  }
  if (applied.x != 0.0f || applied.y != 0.0f) {
    rect->SetAnchoredPosition(rect->AnchoredPosition() + applied);
    onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
  }
  return offset - applied;
}

float ScrollView::NormalizedPosition(int axis) const {
  const RectTransform* rect = ContentTransform();
  if (!rect) return 0.0f;
  const Rect view = ViewRect();
  const Rect bounds = rect->GetRect();
  const float range = bounds.Size()[axis] - view.Size()[axis];
  if (range <= 0.0f) return 0.0f;
  const float scrolled = view.Position()[axis] - bounds.Position()[axis];  // how far the start is hidden
  return axis == 0 ? scrolled / range : 1.0f - scrolled / range;
}

void ScrollView::SetNormalizedPosition(int axis, float value) {
  RectTransform* rect = ContentTransform();
  if (!rect) return;
  if (movement == ScrollMovement::Clamped) value = std::clamp(value, 0.0f, 1.0f);
  const Rect view = ViewRect();
  const Rect bounds = rect->GetRect();
  const float range = std::max(0.0f, bounds.Size()[axis] - view.Size()[axis]);
  const float scrolled = axis == 0 ? value * range : (1.0f - value) * range;
  const float wantedStart = view.Position()[axis] - scrolled;
  Vec2 position = rect->AnchoredPosition();
  position[axis] += wantedStart - bounds.Position()[axis];
  rect->SetAnchoredPosition(position);
  onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

float ScrollView::HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
float ScrollView::VerticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollView::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
void ScrollView::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

void ScrollView::OnPointerDown(const PointerEventData&) { velocity_ = {}; }

void ScrollView::OnBeginDrag(const PointerEventData& event) {
  dragging_ = true;
  velocity_ = {};
  dragStartPointer_ = event.position;
  dragStartContent_ = ContentPosition();
}

void ScrollView::OnDrag(const PointerEventData& event) {
  if (!dragging_) return;
  const Vec2 wanted = dragStartContent_ + (event.position - dragStartPointer_);
  MoveContent(wanted - ContentPosition());
}

void ScrollView::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  hasPrevious_ = false;
}

void ScrollView::LateUpdate() {
  const Scene* scene = GetScene();
  if (!scene || !ContentTransform()) return;
  const float delta = scene->GetTime().UnscaledDeltaTime();
  if (delta <= 0.0f) return;
  if (!dragging_ && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
    if (inertia) {
      const Vec2 cut = MoveContent(velocity_ * delta);
      const float decay = std::pow(decelerationRate, delta);
      velocity_ = velocity_ * decay;
      for (int axis = 0; axis < 2; ++axis)
        if (cut[axis] != 0.0f || std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
    } else {
      velocity_ = {};
    }
  } else if (!dragging_ && movement == ScrollMovement::Clamped) {
    MoveContent({});  // content that shrank or grew snaps back inside
  }
  const Vec2 position = ContentPosition();
  if (dragging_ && inertia && hasPrevious_) {
    // Smoothed drag speed, so a flick keeps moving after release.
    const Vec2 measured = (position - previousContent_) / delta;
    const float blend = std::min(1.0f, delta * 10.0f);
    velocity_ = velocity_ + (measured - velocity_) * blend;
  }
  previousContent_ = position;
  hasPrevious_ = true;
}

}  // namespace engine
