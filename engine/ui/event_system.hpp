#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/math/vec2.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/pointer.hpp"

namespace engine {

class Node;
class Scene;

// Turns pointer input in canvas coordinates into pointer events on widgets. The hit test
// finds the topmost active raycast target under the point (later in scene order is on
// top; canvases by sorting order), skipping targets under an opacity group that does not
// block raycasts and parts clipped by a RectMask. Down and up go to the first down/up
// handler from the hit node upwards, a click fires when the release lands on the same click
// handler, and moving more than DragThreshold turns the press into a drag (no click then).
class EventSystem {
 public:
  static constexpr float DragThreshold = 10.0f;

  explicit EventSystem(Scene& scene) : scene_(&scene) {}

  Node* HitTest(Vec2 point) const;
  // A tap at the centre of `node` lands on it or inside it: it is active, on top and a pointer
  // target.
  bool Reaches(const Node& node) const;
  // The node a tap asked for by path ("Root/Panel/Button") or by name goes to: the node the path
  // names, else, of the nodes of that name (a template and its copies wear one name), the first
  // that a tap reaches, else the first of them; null when no node has that name.
  const Node* TapTarget(std::string_view pathOrName) const;

  // Immediate dispatch.
  void PointerDown(Vec2 position, int pointerId = 0);
  void PointerMove(Vec2 position, int pointerId = 0);
  void PointerUp(Vec2 position, int pointerId = 0);

  // Input collected between frames, dispatched by the frame loop's input step.
  enum class InputKind { Down, Move, Up };
  void Queue(InputKind kind, Vec2 position, int pointerId = 0);
  void DispatchQueued();

  // A turn of the mouse wheel at `position`: the vertical scroll view under it moves (see
  // ScrollView::Nudge); false when there is none.
  bool Wheel(Vec2 position, float steps);

  bool IsPressed(int pointerId = 0) const { return pointers_.count(pointerId) > 0; }

 private:
  struct PointerState {
    Handle<Component> press;
    Handle<Component> click;
    Handle<Component> drag;
    PointerEventData data;
    bool eligibleForClick = true;
  };
  struct QueuedInput {
    InputKind kind;
    Vec2 position;
    int pointerId;
  };

  Scene* scene_;
  std::map<int, PointerState> pointers_;
  std::vector<QueuedInput> queue_;
};

}  // namespace engine
