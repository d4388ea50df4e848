#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/routine_scheduler.hpp"
#include "engine/scene/node.hpp"

namespace engine {

class Time;

// The tree of nodes, their per-frame callbacks, routines and deferred destruction.
class Scene {
 public:
  explicit Scene(const Time& time);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new active node, a root when `parent` is null.
  Node& CreateNode(std::string name, Node* parent = nullptr);
  // Copies `source` (a template or any node) with its components and children under
  // `parent`; references between the copied objects are remapped to the copies. The copy
  // then receives its creation callbacks (Awake, OnEnable) where it is active.
  Node& Instantiate(const Node& source, Node* parent = nullptr);
  // The same, returning the copy of `component` (which sits on the copied node).
  template <class T>
  T& Instantiate(const T& component, Node* parent = nullptr) {
    CloneMap map;
    Node& copy = InstantiateWithMap(component.GetNode(), parent, map);
    (void)copy;
    return *map.Remap(const_cast<T*>(&component));
  }

  size_t RootCount() const { return roots_.size(); }
  Node& Root(size_t index) const { return *roots_[index]; }
  // "Root/Child": a path from a root (a leading '/' is allowed). Sees inactive nodes.
  Node* Find(std::string_view path) const;
  // The first node of that name anywhere, depth first from the roots.
  Node* FindByName(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : roots_)
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& root : roots_)
      for (T* typed : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(typed);
    return found;
  }

  // Frame phases, driven by the frame loop.
  void RunUpdate();
  void RunLateUpdate();
  // Sends the application's focus or pause change to every active, enabled component.
  void BroadcastApplicationFocus(bool hasFocus);
  void BroadcastApplicationPause(bool paused);
  // Destroys what Destroy() marked during the frame (repeats until nothing is left).
  void ProcessDestroyQueue();

  // Destroys every non-persistent root, then tells the scene-unloaded listeners: at once
  // when called between frames, at the end of the frame when called from a callback.
  void Unload();
  int AddUnloadedListener(std::function<void()> listener);
  void RemoveUnloadedListener(int id);

  RoutineScheduler& Routines() { return routines_; }
  const Time& GetTime() const { return *time_; }

  // Renderers redraw when this number moves. Anything visible bumps it.
  std::uint64_t VisualVersion() const { return visualVersion_; }
  // The frame loop lays the scene out again when this one moves: every visible change but those
  // of colour and drawn shapes (MarkPaintChange), which move nothing.
  std::uint64_t LayoutVersion() const { return layoutVersion_; }
  void MarkVisualChange() {
    ++visualVersion_;
    ++layoutVersion_;
  }
  void MarkPaintChange() { ++visualVersion_; }

 private:
  friend class Node;
  friend class Component;

  Node& InstantiateWithMap(const Node& source, Node* parent, CloneMap& map);
  void QueueDestroy(Node& node);
  void QueueDestroy(Component& component);
  void DestroyNow(Node& node);
  void DestroyComponentNow(Component& component);
  void UpdateTree(Node& node, bool late);
  void UnloadNow();
  template <class Call>
  void Broadcast(const char* what, Call&& call);

  const Time* time_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Handle<Node>> nodesToDestroy_;
  std::vector<Handle<Component>> componentsToDestroy_;
  std::vector<std::pair<int, std::function<void()>>> unloadedListeners_;
  int nextListenerId_ = 1;
  std::uint64_t visualVersion_ = 1;
  std::uint64_t layoutVersion_ = 1;
  bool tearingDown_ = false;
  int callbackDepth_ = 0;  // inside Update, LateUpdate or a broadcast
  bool unloadRequested_ = false;
};

}  // namespace engine
