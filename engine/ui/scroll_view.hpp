#pragma once

#include "engine/math/rect.hpp"
#include "engine/math/vec2.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/event.hpp"
#include "engine/ui/pointer.hpp"

namespace engine {

class RectTransform;

// Clamped keeps the content inside the viewport; Elastic lets a drag pull it past the edge
// with growing resistance and springs back after release (in `elasticity` seconds or so);
// Unrestricted never holds it.
enum class ScrollMovement { Clamped, Elastic, Unrestricted };

// Moves a content rectangle inside a viewport by dragging, with inertia after release.
// Normalised positions: horizontal 0 shows the content's left edge, 1 its right edge;
// vertical 1 shows the top, 0 the bottom. Content that fits the viewport reads as 0.
// Velocity is in canvas units per second (x right, y down) and decays by
// decelerationRate per second of real time.
class ScrollView : public ComponentOf<ScrollView>, public DragHandler, public PointerDownHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // the node's own rectangle when unset
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;
  ScrollMovement movement = ScrollMovement::Clamped;
  float elasticity = 0.1f;
  Event<Vec2> onValueChanged;

  void RemapReferences(const CloneMap& map) override;

  float HorizontalNormalizedPosition() const;
  float VerticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  // A turn of the wheel or a press of an arrow key: a fling, as a short drag would give;
  // positive steps move towards the top.
  void Nudge(float steps) { velocity_.y += steps * NudgeSpeed; }
  static constexpr float NudgeSpeed = 1800.0f;
  bool IsDragging() const { return dragging_; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* ContentTransform() const;
  Rect ViewRect() const;
  // Moves the content by `offset`, keeping it inside the viewport when clamped; returns the
  // part of the offset that was cut off.
  Vec2 MoveContent(Vec2 offset);
  // The shift that would bring the content, moved by `offset`, back inside the viewport.
  Vec2 OutOfBounds(Vec2 offset) const;
  void Shift(Vec2 offset);
  Vec2 ContentPosition() const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float value);

  bool dragging_ = false;
  Vec2 velocity_{};
  Vec2 dragStartPointer_{};
  Vec2 dragStartContent_{};
  Vec2 previousContent_{};
  bool hasPrevious_ = false;
};

}  // namespace engine
