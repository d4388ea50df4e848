/*
 * Moves the content by changing its anchored position, driven by drag events, by LateUpdate each
 * frame and by the normalised-position setters. OutOfBounds is the shared limit check: MoveContent
 * applies its correction in full, while OnDrag softens it for Elastic movement. During a drag the
 * handlers place the content and LateUpdate only measures its speed; once OnEndDrag clears the
 * flag, LateUpdate uses that speed for inertia and also does the springing back.
 */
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

// A negative result means the content has to go back left or up. With a viewport from 0 to 100 and
// content 300 long, the start may lie between -200 and 0, so a start of 20 gives -20. Axes that do
// not scroll stay at zero.
Vec2 ScrollView::OutOfBounds(Vec2 offset) const {
  const RectTransform* rect = ContentTransform();
  Vec2 correction{};
  if (!rect || movement == ScrollMovement::Unrestricted) return correction;
  const Rect view = ViewRect();
  const Rect current = rect->GetRect();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float viewStart = view.Position()[axis];
    const float extent = current.Size()[axis];
    const float start = current.Position()[axis] + offset[axis];
    float lowest = viewStart + view.Size()[axis] - extent;  // content end at the viewport's end
    const float highest = viewStart;                        // content start at the viewport's start
    // Content that fits is held at the viewport's start. This also keeps lowest from exceeding
    // highest, which std::clamp requires.
    if (extent <= view.Size()[axis]) lowest = highest;
    correction[axis] = std::clamp(start, lowest, highest) - start;
  }
  return correction;
}

void ScrollView::Shift(Vec2 offset) {
  RectTransform* rect = ContentTransform();
  // LateUpdate comes here even when the content rests, so a zero offset must not raise
  // onValueChanged.
  if (!rect || (offset.x == 0.0f && offset.y == 0.0f)) return;
  rect->SetAnchoredPosition(rect->AnchoredPosition() + offset);
  onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

Vec2 ScrollView::MoveContent(Vec2 offset) {
  if (!horizontal) offset.x = 0.0f;
  if (!vertical) offset.y = 0.0f;
  // The correction also covers content that was outside before the move, so even a zero offset
  // brings it back.
  const Vec2 correction = OutOfBounds(offset);
  Shift(offset + correction);
  return -correction;
}

float ScrollView::NormalizedPosition(int axis) const {
  const RectTransform* rect = ContentTransform();
  if (!rect) return 0.0f;
  const Rect view = ViewRect();
  const Rect bounds = rect->GetRect();
  const float range = bounds.Size()[axis] - view.Size()[axis];
  if (range <= 0.0f) return 0.0f;
  const float scrolled =
      view.Position()[axis] - bounds.Position()[axis];  // how far the start is hidden
  // y grows downwards while vertical 1 is the top, hence the flip: with 50 of 200 hidden,
  // horizontal reads 0.25 and vertical 0.75.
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
  // Adds the distance between the wanted and the present start, because the anchored position need
  // not equal the rectangle's start.
  position[axis] += wantedStart - bounds.Position()[axis];
  rect->SetAnchoredPosition(position);
  onValueChanged.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

float ScrollView::HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
float ScrollView::VerticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollView::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
void ScrollView::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

// A press alone stops a running fling, before any drag begins.
void ScrollView::OnPointerDown(const PointerEventData&) { velocity_ = {}; }

void ScrollView::OnBeginDrag(const PointerEventData& event) {
  dragging_ = true;
  velocity_ = {};
  dragStartPointer_ = event.position;
  dragStartContent_ = ContentPosition();
}

void ScrollView::OnDrag(const PointerEventData& event) {
  if (!dragging_) return;
  // Counted from the start of the drag, not from the last event, so movement held back at an edge
  // does not shift the content against the pointer when it returns.
  const Vec2 wanted = dragStartContent_ + (event.position - dragStartPointer_);
  Vec2 offset = wanted - ContentPosition();
  if (!horizontal) offset.x = 0.0f;
  if (!vertical) offset.y = 0.0f;
  if (movement != ScrollMovement::Elastic) {
    MoveContent(offset);
    return;
  }
  // Past the edge the content follows less and less, never more than a viewport's length.
  const Vec2 correction = OutOfBounds(offset);
  const Rect view = ViewRect();
  for (int axis = 0; axis < 2; ++axis) {
    const float over = -correction[axis];
    if (over == 0.0f) continue;
    // At least 1, so an empty viewport causes no division by zero below.
    const float extent = std::max(1.0f, view.Size()[axis]);
    // 100 units past the edge of a 200 unit viewport become (1 - 1 / 1.275) * 200, about 43.
    const float rubber = (1.0f - 1.0f / (std::fabs(over) * 0.55f / extent + 1.0f)) * extent;
    // The correction puts the content on the edge, then the reduced pull is added in its original
    // direction.
    offset[axis] += correction[axis] + (over > 0.0f ? rubber : -rubber);
  }
  Shift(offset);
}

// The velocity is kept, for LateUpdate to carry on with.
void ScrollView::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // The content may move while disabled; that jump must not count as drag speed later.
  hasPrevious_ = false;
}

void ScrollView::LateUpdate() {
  const Scene* scene = GetScene();
  if (!scene || !ContentTransform()) return;
  const float delta = scene->GetTime().UnscaledDeltaTime();
  // The drag speed below divides by delta.
  if (delta <= 0.0f) return;
  if (!dragging_ && movement == ScrollMovement::Elastic) {
    // Spring back from past the edge.
    const Vec2 outside = OutOfBounds({});
    Vec2 back{};
    // With elasticity 0.1, a frame of 0.016 s covers 16% of the remaining distance. Shares alone
    // would never quite arrive, so the last half unit is taken in one step.
    const float share = std::min(1.0f, delta / std::max(elasticity, 0.001f));
    for (int axis = 0; axis < 2; ++axis) {
      if (outside[axis] == 0.0f) continue;
      velocity_[axis] = 0.0f;
      back[axis] = std::fabs(outside[axis]) < 0.5f ? outside[axis] : outside[axis] * share;
    }
    Shift(back);
  }
  if (!dragging_ && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
    if (inertia) {
      const Vec2 cut = MoveContent(velocity_ * delta);
      // A power of delta makes the slowdown independent of the frame rate: two frames of 0.5 s
      // multiply to the same factor as one of 1 s.
      const float decay = std::pow(decelerationRate, delta);
      velocity_ = velocity_ * decay;
      // Reaching an edge ends the fling on that axis. So does a speed below 1 unit per second, as
      // decay never gets to zero.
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
    // A frame of 0.016 s takes over 16% of the new speed. A pointer held still measures zero, so
    // the velocity fades before release.
    const float blend = std::min(1.0f, delta * 10.0f);
    velocity_ = velocity_ + (measured - velocity_) * blend;
  }
  previousContent_ = position;
  hasPrevious_ = true;
}

}  // namespace engine
