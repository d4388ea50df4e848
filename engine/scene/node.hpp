#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/debug/assert.hpp"
#include "engine/math/vec2.hpp"
#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace engine {

class Scene;

// A named object of the scene tree. A node owns its children and its components. A node
// made with Node::CreateTemplate belongs to no scene: it is a template that Scene::Instantiate
// copies, and its components receive no callbacks.
class Node : public Object {
 public:
  static std::unique_ptr<Node> CreateTemplate(std::string name);
  // A detached copy (a template) of this node, its components and children.
  std::unique_ptr<Node> CloneAsTemplate() const;
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene* GetScene() const { return scene_; }
  bool IsTemplate() const { return scene_ == nullptr; }

  // Hierarchy.
  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node& Child(size_t index) const {
    PARLOWEN_ASSERT(index < children_.size() &&
                    "Child(index) past ChildCount(): check the count first");
    return *children_[index];
  }
  Node& CreateChild(std::string name);
  // Moves this node under `parent` (nullptr: a root of its scene), at the end.
  void SetParent(Node* parent);
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsDescendantOf(const Node& ancestor) const;
  // "Root/Child/Grandchild".
  std::string Path() const;

  // Activity: ActiveSelf is the node's own flag; ActiveInHierarchy also needs every ancestor
  // active and the node in a scene. Deactivating stops the routines of the whole subtree.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Survives Scene::Unload (only meaningful on a root).
  void SetPersistent(bool persistent) { persistent_ = persistent; }
  bool Persistent() const { return persistent_; }

  // A 2D transform for non-UI objects (sprites): position, uniform-free scale and rotation in
  // degrees, relative to the parent.
  Vec2 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 position);
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 scale);
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec2 WorldPosition() const;
  Vec2 WorldScale() const;
  void SetWorldPosition(Vec2 position);

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  template <class T>
  T& GetOrAddComponent() {
    if (T* found = GetComponent<T>()) return *found;
    return AddComponent<T>();
  }
  Component& AttachComponent(std::unique_ptr<Component> component);
  size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(size_t index) const {
    PARLOWEN_ASSERT(index < components_.size() &&
                    "ComponentAt(index) past ComponentCount(): check the count first");
    return *components_[index];
  }

  template <class T>
  T* GetComponent() const {
    // Layout and hit tests ask the same questions many times a frame; the answers are kept
    // until the node's components change.
    // A walk of plain pointers: unoptimised sanitizer builds, which run the tests, would call
    // half a dozen iterator functions per entry.
    const std::type_info* key = &typeid(T);
    const auto* entry = lookupCache_.data();
    for (const auto* end = entry + lookupCache_.size(); entry != end; ++entry)
      if (entry->first == key) return static_cast<T*>(const_cast<void*>(entry->second));
    T* found = nullptr;
    for (const auto& component : components_)
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyPending_) {
        found = typed;
        break;
      }
    lookupCache_.emplace_back(key, found);
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyPending_)
        found.push_back(typed);
    return found;
  }
  // This node first, then its descendants depth first; inactive nodes only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Visit(includeInactive, [&](const Node& node) {
      found = node.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    Visit(includeInactive, [&](const Node& node) {
      for (T* typed : node.GetComponents<T>()) found.push_back(typed);
      return true;
    });
    return found;
  }
  // This node, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* node = this; node; node = node->parent_)
      if (T* found = node->GetComponent<T>()) return found;
    return nullptr;
  }

  // Lookup: a path of child names below this node ("Panel/Title"), or the first descendant
  // of that name, depth first. Both see inactive nodes too.
  Node* Find(std::string_view path) const;
  Node* FindRecursive(std::string_view name) const;

  // Destruction happens at the end of the frame (Scene::ProcessDestroyQueue).
  void Destroy();
  bool IsDestroyPending() const { return destroyPending_; }

  // Routines owned by this node; see engine/routines/routine.hpp. A routine cannot start on
  // a node that is not active in a scene (it logs an error and returns an empty handle).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

  void MarkVisualChange() const;

  // Walks this node and its descendants depth first while `visit` returns true; inactive
  // subtrees are skipped unless includeInactive.
  template <class Visitor>
  bool Visit(bool includeInactive, Visitor&& visit) const {
    if (!includeInactive && !ActiveInScope()) return true;
    if (!visit(*this)) return false;
    for (size_t i = 0; i < children_.size(); ++i)
      if (!children_[i]->Visit(includeInactive, visit)) return false;
    return true;
  }

 private:
  friend class Scene;
  friend class Component;
  friend class RoutineScheduler;

  explicit Node(std::string name) : name_(std::move(name)) {}
  // Templates count their own flags as activity, so lookups on templates work.
  bool ActiveInScope() const { return scene_ ? activeInHierarchy_ : activeSelf_; }
  void RefreshActivity(bool parentActive);
  void AttachTo(Node* parent, std::unique_ptr<Node> self);
  std::unique_ptr<Node> DetachFromParent();
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<Node> CloneTree(CloneMap& map) const;
  void CollectComponents(std::vector<Component*>& out);
  // Adds to this node's walk counts and to its ancestors'.
  void AddWalkers(int update, int lateUpdate);

  std::string name_;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  bool destroyPending_ = false;
  int routineCount_ = 0;
  // Components in this subtree that the frame walk still visits for Start or Update, and for
  // LateUpdate: a subtree at zero is skipped, so frames cost what has something to do.
  int updateWalkers_ = 0;
  int lateUpdateWalkers_ = 0;
  mutable std::vector<std::pair<const std::type_info*, const void*>> lookupCache_;
  Vec2 localPosition_{};
  Vec2 localScale_{1.0f, 1.0f};
  float localRotation_ = 0.0f;
};

template <class T>
T* Component::GetComponent() const {
  return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace engine
