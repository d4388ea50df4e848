/*
 * Finds the UI node under a point and turns pointer input into press, drag, click and release
 * calls on components. PointerDown picks the handlers for the whole gesture and stores them under
 * the pointer's id; PointerMove and PointerUp then work from that stored state, wherever the
 * pointer has gone. Handlers may change the scene or feed in more input, so targets are held as
 * handles and state is copied or looked up again around each call. Input can also be queued and
 * replayed in order by DispatchQueued.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <limits>

#include "engine/scene/callback_guard.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/opacity_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"

namespace engine {
namespace {

// A quarter of the largest float, so that the unbounded clip's size of 2 * Huge and its far edge
// stay finite.
constexpr float Huge = std::numeric_limits<float>::max() / 4.0f;

// Roots in drawing order: by their canvas's sorting order, then scene order.
std::vector<Node*> RootsInOrder(const Scene& scene) {
  std::vector<Node*> roots;
  for (size_t i = 0; i < scene.RootCount(); ++i) roots.push_back(&scene.Root(i));
  // A root without a Canvas takes part with sorting order 0; the stable sort keeps scene order
  // among equals.
  std::stable_sort(roots.begin(), roots.end(), [](const Node* a, const Node* b) {
    const Canvas* ca = a->GetComponent<Canvas>();
    const Canvas* cb = b->GetComponent<Canvas>();
    return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
  });
  return roots;
}

bool IsTarget(const Node& node) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    const Component& component = node.ComponentAt(i);
    const auto* target = dynamic_cast<const RaycastTarget*>(&component);
    if (target && component.Enabled() && target->IsRaycastTarget()) return true;
  }
  return false;
}

// Walks in drawing order and lets each later hit overwrite best, so the topmost node wins.
// Children are tried even when the point misses their parent, since they may reach beyond it; only
// a RectMask limits them.
void HitNode(Node& node, Vec2 point, Rect clip, Node*& best) {
  if (!node.ActiveInHierarchy() || node.IsDestroyPending()) return;
  const Rect rect = NodeRect(node);
  if (const RectMask* mask = node.GetComponent<RectMask>(); mask && mask->Enabled())
    clip = clip.Intersect(rect);
  if (IsTarget(node) && rect.Contains(point) && clip.Contains(point) && GroupsBlockRaycasts(node))
    best = &node;
  for (size_t i = 0; i < node.ChildCount(); ++i) HitNode(node.Child(i), point, clip, best);
}

// Climbs from the hit node to the root, so a press on a picture inside a button finds the button.
// A null start gives null.
template <class Interface>
Component* FindHandler(Node* start) {
  for (Node* node = start; node; node = node->Parent()) {
    if (!node->ActiveInHierarchy()) continue;
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
      Component& component = node->ComponentAt(i);
      if (component.Enabled() && dynamic_cast<Interface*>(&component)) return &component;
    }
  }
  return nullptr;
}

// Resolves the handle at the time of the call, because the component may have been destroyed or
// disabled since the press. In that case nothing is sent.
template <class Interface, class Call>
void Send(const Handle<Component>& target, const char* what, Call&& call) {
  Component* component = target.Get();
  if (!component || !component->IsActiveAndEnabled()) return;
  auto* handler = dynamic_cast<Interface*>(component);
  if (!handler) return;
  GuardCallback(what, component->GetNode(), [&] { call(*handler); });
}

}  // namespace

Node* EventSystem::HitTest(Vec2 point) const {
  Node* best = nullptr;
  for (Node* root : RootsInOrder(*scene_))
    HitNode(*root, point, Rect{-Huge, -Huge, 2 * Huge, 2 * Huge}, best);
  return best;
}

// A hit on a descendant counts too, since FindHandler would climb from there to this node. Only
// the centre is tested, so a node covered there does not count as reached.
bool EventSystem::Reaches(const Node& node) const {
  const Node* hit = HitTest(NodeRect(node).Center());
  return hit && (hit == &node || hit->IsDescendantOf(node));
}

// A node that the scene's own lookup finds is returned without a reach test. Otherwise nodes are
// compared by name: the first one a tap would reach wins, else the first match, even if covered,
// and null if there is none.
const Node* EventSystem::TapTarget(std::string_view pathOrName) const {
  if (const Node* node = scene_->Find(pathOrName)) return node;
  const Node* first = nullptr;
  const Node* reached = nullptr;
  for (size_t i = 0; i < scene_->RootCount() && !reached; ++i) {
    scene_->Root(i).Visit(true, [&](const Node& node) {
      if (node.Name() != pathOrName) return true;
      if (!first) first = &node;
      if (Reaches(node)) reached = &node;
      return reached == nullptr;
    });
  }
  return reached ? reached : first;
}

// Returns whether a scroll view took the wheel, so the caller can tell when the steps were not
// used.
bool EventSystem::Wheel(Vec2 position, float steps) {
  const Node* hit = HitTest(position);
  // The nearest vertical one: a sideways strip inside a list leaves the wheel to the list.
  for (const Node* node = hit; node; node = node->Parent()) {
    ScrollView* view = node->GetComponent<ScrollView>();
    if (view && view->vertical && view->IsActiveAndEnabled()) {
      view->Nudge(steps);
      return true;
    }
  }
  return false;
}

void EventSystem::PointerDown(Vec2 position, int pointerId) {
  // A second press with the same id first ends the earlier one, so its handler still gets a
  // release.
  if (pointers_.count(pointerId)) PointerUp(position, pointerId);
  Node* hit = HitTest(position);
  PointerState state;
  state.data.pointerId = pointerId;
  state.data.position = position;
  state.data.pressPosition = position;
  state.press = Handle<Component>(FindHandler<PointerDownHandler>(hit));
  state.click = Handle<Component>(FindHandler<PointerClickHandler>(hit));
  state.drag = Handle<Component>(FindHandler<DragHandler>(hit));
  // With nobody taking the press, a component that only wants the release is remembered instead;
  // the Send below skips it because it is no PointerDownHandler.
  if (!state.press.WasSet()) state.press = Handle<Component>(FindHandler<PointerUpHandler>(hit));
  // Stored before the handler runs, so a handler that feeds in a move or release for this pointer
  // finds its state.
  pointers_[pointerId] = state;
  const PointerEventData data = state.data;
  Send<PointerDownHandler>(state.press, "Pointer down",
                           [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(Vec2 position, int pointerId) {
  auto found = pointers_.find(pointerId);
  if (found == pointers_.end()) return;
  PointerState& state = found->second;
  // The delta is measured from the last known position, so it must be taken before the position is
  // overwritten.
  state.data.delta = position - state.data.position;
  state.data.position = position;
  // The distance is taken from the press point, not the last move, so many small moves add up to a
  // drag. Without a drag handler the press can still become a click however far it wanders.
  if (!state.data.dragging && state.drag &&
      (position - state.data.pressPosition).Length() > DragThreshold) {
    state.data.dragging = true;
    state.eligibleForClick = false;
    const PointerEventData data = state.data;
    const Handle<Component> drag = state.drag;
    Send<DragHandler>(drag, "Begin drag", [&](DragHandler& h) { h.OnBeginDrag(data); });
  }
  // The begin-drag handler may have released this pointer, which erases its entry and leaves the
  // earlier reference dangling; hence the second lookup. The move that starts a drag also delivers
  // its first OnDrag.
  found = pointers_.find(pointerId);
  if (found == pointers_.end() || !found->second.data.dragging) return;
  const PointerEventData data = found->second.data;
  const Handle<Component> drag = found->second.drag;
  Send<DragHandler>(drag, "Drag", [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(Vec2 position, int pointerId) {
  const auto found = pointers_.find(pointerId);
  if (found == pointers_.end()) return;
  // Copied out and erased before any callback, so a handler sees the pointer as already up and may
  // press it again. The callbacks run in the order release, click, end of drag.
  PointerState state = found->second;
  pointers_.erase(found);
  state.data.delta = position - state.data.position;
  state.data.position = position;
  const PointerEventData data = state.data;
  Send<PointerUpHandler>(state.press, "Pointer up",
                         [&](PointerUpHandler& h) { h.OnPointerUp(data); });
  if (state.eligibleForClick && state.click) {
    // Handlers are compared, not nodes: pressing a button's label and releasing on its picture is
    // still a click, while releasing on another button is not.
    Component* releasedOn = FindHandler<PointerClickHandler>(HitTest(position));
    if (releasedOn == state.click.Get())
      Send<PointerClickHandler>(state.click, "Click",
                                [&](PointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (state.data.dragging)
    Send<DragHandler>(state.drag, "End drag", [&](DragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::Queue(InputKind kind, Vec2 position, int pointerId) {
  queue_.push_back({kind, position, pointerId});
}

void EventSystem::DispatchQueued() {
  // Taken out first, so input queued by a handler during this loop waits for the next dispatch and
  // does not disturb the iteration.
  auto queued = std::move(queue_);
  queue_.clear();
  for (const QueuedInput& input : queued) {
    switch (input.kind) {
      case InputKind::Down:
        PointerDown(input.position, input.pointerId);
        break;
      case InputKind::Move:
        PointerMove(input.position, input.pointerId);
        break;
      case InputKind::Up:
        PointerUp(input.position, input.pointerId);
        break;
    }
  }
}

}  // namespace engine
