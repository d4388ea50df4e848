/*
 * Runs the frame's callbacks over the tree, copies templates into it, and takes nodes and
 * components out again. Callbacks run while the tree is being walked, so removal is split:
 * QueueDestroy only marks and queues an object, and ProcessDestroyQueue frees it later. Unload is
 * put off in the same way while callbackDepth_ or a resuming routine shows that a callback is
 * running. Handles carry objects across callbacks, so one that has gone meanwhile reads as null.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>

#include "engine/scene/callback_guard.hpp"
#include "engine/time/time.hpp"

namespace engine {

Scene::Scene(const Time& time) : time_(&time), routines_(time) {}

Scene::~Scene() {
  // Every object still gets its disable and destroy callbacks while all others exist.
  std::vector<Handle<Node>> roots;
  for (const auto& root : roots_) roots.emplace_back(root.get());
  for (auto& root : roots)
    if (Node* node = root.Get()) DestroyNow(*node);
  tearingDown_ = true;
  routines_.StopAll();
  // Cleared here while routines_ still exists, since a node's destructor may stop routines through
  // its scene.
  roots_.clear();
}

Node& Scene::CreateNode(std::string name, Node* parent) {
  if (parent) return parent->CreateChild(std::move(name));
  auto node = std::unique_ptr<Node>(new Node(std::move(name)));
  Node& created = *node;
  // AttachTo finds the root list through scene_, so this comes first.
  created.scene_ = this;
  created.AttachTo(nullptr, std::move(node));
  created.RefreshActivity(true);
  MarkVisualChange();
  return created;
}

Node& Scene::Instantiate(const Node& source, Node* parent) {
  CloneMap map;
  return InstantiateWithMap(source, parent, map);
}

// The copy is complete, remapped and given its scene before RefreshActivity runs the first Awake,
// so callbacks meet finished references. Afterwards `map` still leads from the originals to their
// copies, for the caller's use.
Node& Scene::InstantiateWithMap(const Node& source, Node* parent, CloneMap& map) {
  auto copy = source.CloneTree(map);
  std::vector<Component*> components;
  copy->CollectComponents(components);
  for (Component* component : components) component->RemapReferences(map);
  Node& created = *copy;
  created.SetSceneRecursive(this);
  if (parent && parent->scene_ != this) parent = nullptr;
  created.AttachTo(parent, std::move(copy));
  MarkVisualChange();
  created.RefreshActivity(parent ? parent->activeInHierarchy_ : true);
  return created;
}

// For "/UI/Panel" the root name is "UI" and the rest "Panel". Roots may share a name: when one
// lacks the rest, the next is tried.
Node* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    if (Node* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Node* Scene::FindByName(std::string_view name) const {
  for (const auto& root : roots_) {
    if (root->Name() == name) return root.get();
    if (Node* found = root->FindRecursive(name)) return found;
  }
  return nullptr;
}

void Scene::RunUpdate() {
  // Above zero, Unload only notes the request, as freeing nodes now would pull them from under
  // this walk.
  ++callbackDepth_;
  for (size_t i = 0; i < roots_.size(); ++i) UpdateTree(*roots_[i], false);
  --callbackDepth_;
}

void Scene::RunLateUpdate() {
  ++callbackDepth_;
  for (size_t i = 0; i < roots_.size(); ++i) UpdateTree(*roots_[i], true);
  --callbackDepth_;
}

void Scene::UpdateTree(Node& node, bool late) {
  if (!node.activeInHierarchy_ || node.destroyPending_) return;
  // Nothing below has a callback to run: the walk does not go in.
  if ((late ? node.lateUpdateWalkers_ : node.updateWalkers_) == 0) return;
  // By index, since a callback may add components; the reference below survives that because the
  // vector holds pointers.
  for (size_t i = 0; i < node.components_.size(); ++i) {
    Component& component = *node.components_[i];
    if (!component.enableDelivered_ || component.destroyPending_) continue;
    if (late) {
      // A component enabled after this frame's Update walk has not started yet, so its LateUpdate
      // waits until Start has run.
      if (component.started_ && component.walksLateUpdate_)
        GuardCallback("LateUpdate", node, [&] { component.LateUpdate(); });
    } else {
      if (!component.started_) {
        // Marked first, so a Start that throws is not run again. Start may also deactivate the
        // node or disable the component, hence the two checks after it.
        component.MarkStarted();
        GuardCallback("Start", node, [&] { component.Start(); });
        if (!node.activeInHierarchy_) return;
        if (!component.enableDelivered_) continue;
      }
      if (component.walksUpdate_) GuardCallback("Update", node, [&] { component.Update(); });
    }
    if (!node.activeInHierarchy_) return;
  }
  for (size_t i = 0; i < node.children_.size(); ++i) UpdateTree(*node.children_[i], late);
}

// Targets are gathered first, so components added by a callback are not called in this round; each
// is checked again before its turn, since an earlier callback may have disabled it.
template <class Call>
void Scene::Broadcast(const char* what, Call&& call) {
  std::vector<Handle<Component>> targets;
  for (const auto& root : roots_)
    root->Visit(false, [&](const Node& node) {
      for (const auto& component : node.components_)
        if (component->enableDelivered_ && !component->destroyPending_)
          targets.emplace_back(component.get());
      return true;
    });
  ++callbackDepth_;
  for (auto& target : targets)
    if (Component* component = target.Get(); component && component->IsActiveAndEnabled())
      GuardCallback(what, component->GetNode(), [&] { call(*component); });
  --callbackDepth_;
}

void Scene::BroadcastApplicationFocus(bool hasFocus) {
  Broadcast("OnApplicationFocus",
            [&](Component& component) { component.OnApplicationFocus(hasFocus); });
}

void Scene::BroadcastApplicationPause(bool paused) {
  Broadcast("OnApplicationPause",
            [&](Component& component) { component.OnApplicationPause(paused); });
}

void Scene::QueueDestroy(Node& node) {
  node.destroyPending_ = true;
  nodesToDestroy_.emplace_back(&node);
}

void Scene::QueueDestroy(Component& component) {
  component.destroyPending_ = true;
  // GetComponent skips pending components when it searches, but a cached answer would still return
  // this one.
  component.GetNode().lookupCache_.clear();
  componentsToDestroy_.emplace_back(&component);
}

// Runs until both queues are empty, because OnDisable and OnDestroy may queue more; each batch is
// moved out first so that such additions do not disturb its loop.
void Scene::ProcessDestroyQueue() {
  if (unloadRequested_) {
    unloadRequested_ = false;
    UnloadNow();
  }
  while (!nodesToDestroy_.empty() || !componentsToDestroy_.empty()) {
    auto components = std::move(componentsToDestroy_);
    componentsToDestroy_.clear();
    for (auto& handle : components)
      if (Component* component = handle.Get()) DestroyComponentNow(*component);
    auto nodes = std::move(nodesToDestroy_);
    nodesToDestroy_.clear();
    for (auto& handle : nodes)
      if (Node* node = handle.Get()) DestroyNow(*node);
  }
}

void Scene::DestroyComponentNow(Component& component) {
  Node& node = component.GetNode();
  Handle<Component> alive(&component);
  component.DeliverDeactivation();
  if (alive && component.awoken_) GuardCallback("OnDestroy", node, [&] { component.OnDestroy(); });
  if (!alive) return;
  routines_.StopOwnedBy(component);
  auto& list = node.components_;
  const auto found = std::find_if(list.begin(), list.end(),
                                  [&](const auto& owned) { return owned.get() == &component; });
  if (found != list.end()) {
    // Before the erase, which frees the component whose counts are read here.
    node.AddWalkers(-component.UpdateWalkers(), -component.LateUpdateWalkers());
    list.erase(found);
  }
  node.lookupCache_.clear();
  MarkVisualChange();
}

// The whole subtree is disabled before the first OnDestroy, and freed after the last.
void Scene::DestroyNow(Node& node) {
  Handle<Node> alive(&node);
  node.destroyPending_ = true;
  // Disable callbacks and routine stops for the subtree, as for a deactivation.
  node.RefreshActivity(false);
  if (!alive) return;
  std::vector<Component*> components;
  node.CollectComponents(components);
  std::vector<Handle<Component>> handles(components.begin(), components.end());
  for (auto& handle : handles) {
    Component* component = handle.Get();
    if (!component || !component->awoken_) continue;
    // Cleared before the call, so that a nested DestroyNow on the same branch does not deliver
    // OnDestroy twice.
    component->awoken_ = false;
    GuardCallback("OnDestroy", component->GetNode(), [&] { component->OnDestroy(); });
  }
  if (!alive) return;
  auto owned = node.DetachFromParent();
  MarkVisualChange();
  owned.reset();
}

void Scene::Unload() {
  if (callbackDepth_ > 0 || routines_.IsResuming()) {
    unloadRequested_ = true;
    return;
  }
  UnloadNow();
}

void Scene::UnloadNow() {
  std::vector<Handle<Node>> doomed;
  for (const auto& root : roots_)
    if (!root->Persistent()) doomed.emplace_back(root.get());
  for (auto& handle : doomed)
    if (Node* node = handle.Get()) DestroyNow(*node);
  // A copy, since a listener may add or remove listeners: one added now first runs at the next
  // unload.
  const auto listeners = unloadedListeners_;
  for (const auto& [id, listener] : listeners)
    GuardCallback("Scene unloaded listener", "the scene", listener);
}

int Scene::AddUnloadedListener(std::function<void()> listener) {
  const int id = nextListenerId_++;
  unloadedListeners_.emplace_back(id, std::move(listener));
  return id;
}

void Scene::RemoveUnloadedListener(int id) {
  std::erase_if(unloadedListeners_, [&](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
