/*
 * Keeps the tree of nodes: ownership, activity, transforms and copying. A node in a scene is owned
 * by its parent's child list or, at the top, by the scene's root list, and AttachTo and
 * DetachFromParent are the pair that moves this ownership. Changes of parent or active flag end in
 * RefreshActivity, which delivers component callbacks down the subtree. Walk counts run the other
 * way: a node's counts cover its own components and everything below it, so a change is added to
 * all its ancestors too.
 */
#include "engine/scene/node.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log/log.hpp"
#include "engine/scene/scene.hpp"

namespace engine {
namespace {

// Turns (1, 0) by 90 degrees into (0, 1), up to rounding.
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0.0f) return v;
  const float radians = degrees * 0.017453292f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

std::unique_ptr<Node> Node::CreateTemplate(std::string name) {
  return std::unique_ptr<Node>(new Node(std::move(name)));
}

Node::~Node() {
  // Routines started by components belong to the node too.
  if (scene_ && routineCount_ > 0) scene_->Routines().StopOwnedBy(*this);
}

// References are remapped in a second pass, since a component may point at a node that is copied
// after it and is not in the map yet.
std::unique_ptr<Node> Node::CloneAsTemplate() const {
  CloneMap map;
  auto copy = CloneTree(map);
  std::vector<Component*> components;
  copy->CollectComponents(components);
  for (Component* component : components) component->RemapReferences(map);
  return copy;
}

Node& Node::CreateChild(std::string name) {
  auto child = std::unique_ptr<Node>(new Node(std::move(name)));
  Node& created = *child;
  created.scene_ = scene_;
  created.AttachTo(this, std::move(child));
  created.RefreshActivity(activeInHierarchy_);
  MarkVisualChange();
  return created;
}

// The counts added to the parent are those of the whole subtree, so a moved branch brings its
// share along.
void Node::AttachTo(Node* parent, std::unique_ptr<Node> self) {
  parent_ = parent;
  if (parent) parent->AddWalkers(updateWalkers_, lateUpdateWalkers_);
  if (parent)
    parent->children_.push_back(std::move(self));
  else if (scene_)
    scene_->roots_.push_back(std::move(self));
}

// The node must have a parent or be a root of its scene. The caller receives the ownership;
// dropping the result frees the whole subtree.
std::unique_ptr<Node> Node::DetachFromParent() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const auto found = std::find_if(siblings.begin(), siblings.end(),
                                  [&](const auto& node) { return node.get() == this; });
  std::unique_ptr<Node> self = std::move(*found);
  siblings.erase(found);
  if (parent_) parent_->AddWalkers(-updateWalkers_, -lateUpdateWalkers_);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node* parent) {
  if (parent == parent_) return;
  // A node placed under itself or its own descendant would form a loop that owns itself and hangs
  // on no root.
  if (parent && (parent->scene_ != scene_ || parent == this || parent->IsDescendantOf(*this))) {
    Log::Error("Node " + Path() + " cannot be moved under " + parent->Path());
    return;
  }
  if (!scene_ && (!parent_ || !parent)) {
    Log::Error("Template node " + Path() + " cannot change its root");
    return;
  }
  auto self = DetachFromParent();
  AttachTo(parent, std::move(self));
  RefreshActivity(parent ? parent->activeInHierarchy_ : true);
  MarkVisualChange();
}

size_t Node::SiblingIndex() const {
  if (!parent_ && !scene_) return 0;
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

// The index is the final position: moving A to 2 in A B C D first leaves B C D, then gives B C A
// D. Larger values are clamped to the last place, which SetAsLastSibling relies on.
void Node::SetSiblingIndex(size_t index) {
  if (!parent_ && !scene_) return;
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const size_t current = SiblingIndex();
  index = std::min(index, siblings.size() - 1);
  if (index == current) return;
  auto self = std::move(siblings[current]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  MarkVisualChange();
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

bool Node::IsDescendantOf(const Node& ancestor) const {
  for (const Node* node = parent_; node; node = node->parent_)
    if (node == &ancestor) return true;
  return false;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  MarkVisualChange();
  RefreshActivity(parent_ ? parent_->activeInHierarchy_ : true);
}

// Children depend on this node's result alone, so an unchanged flag ends the descent. The flag is
// set before the callbacks, so they already see the new state, and the loops go by index because a
// callback may add components or children and make the vectors reallocate.
void Node::RefreshActivity(bool parentActive) {
  const bool active = scene_ != nullptr && parentActive && activeSelf_ && !scene_->tearingDown_;
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  if (active) {
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->DeliverActivation();
  } else {
    scene_->Routines().StopOwnedBy(*this);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->DeliverDeactivation();
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivity(activeInHierarchy_);
}

void Node::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (const auto& child : children_) child->SetSceneRecursive(scene);
}

void Node::SetLocalPosition(Vec2 position) {
  if (localPosition_ == position) return;
  localPosition_ = position;
  MarkVisualChange();
}

void Node::SetLocalScale(Vec2 scale) {
  if (localScale_ == scale) return;
  localScale_ = scale;
  MarkVisualChange();
}

void Node::SetLocalRotation(float degrees) {
  if (localRotation_ == degrees) return;
  localRotation_ = degrees;
  MarkVisualChange();
}

Vec2 Node::WorldScale() const {
  if (!parent_) return localScale_;
  const Vec2 parentScale = parent_->WorldScale();
  return {parentScale.x * localScale_.x, parentScale.y * localScale_.y};
}

// The offset is scaled, turned by the summed rotation of all ancestors, then added to the parent's
// position. With a root parent at (10, 0), scale 2 and 90 degrees, local (1, 0) becomes (2, 0),
// then (0, 2), then (10, 2).
Vec2 Node::WorldPosition() const {
  if (!parent_) return localPosition_;
  const Vec2 parentScale = parent_->WorldScale();
  float parentRotation = 0.0f;
  for (const Node* node = parent_; node; node = node->parent_)
    parentRotation += node->localRotation_;
  const Vec2 scaled{localPosition_.x * parentScale.x, localPosition_.y * parentScale.y};
  return parent_->WorldPosition() + Rotate(scaled, parentRotation);
}

// Undoes the steps of WorldPosition in reverse order: (10, 2) under the same parent gives (0, 2),
// then (2, 0), then (1, 0). An axis with zero parent scale cannot be undone and gets 0.
void Node::SetWorldPosition(Vec2 position) {
  if (!parent_) return SetLocalPosition(position);
  const Vec2 parentScale = parent_->WorldScale();
  float parentRotation = 0.0f;
  for (const Node* node = parent_; node; node = node->parent_)
    parentRotation += node->localRotation_;
  const Vec2 local = Rotate(position - parent_->WorldPosition(), -parentRotation);
  SetLocalPosition({parentScale.x != 0.0f ? local.x / parentScale.x : 0.0f,
                    parentScale.y != 0.0f ? local.y / parentScale.y : 0.0f});
}

Component& Node::AttachComponent(std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached.node_ = this;
  components_.push_back(std::move(component));
  AddWalkers(attached.UpdateWalkers(), attached.LateUpdateWalkers());
  // Cached answers, misses included, may no longer hold; cleared before DeliverActivation, whose
  // callbacks may already look the new component up.
  lookupCache_.clear();
  MarkVisualChange();
  if (activeInHierarchy_) attached.DeliverActivation();
  return attached;
}

// Empty parts are skipped, so "Panel//Title" equals "Panel/Title", while a path without names
// returns null, not this node. Each step takes the first child of that name and does not come back
// to try a namesake.
Node* Node::Find(std::string_view path) const {
  const Node* node = this;
  while (!path.empty() && node) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (const auto& child : node->children_)
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    node = next;
  }
  return const_cast<Node*>(node == this ? nullptr : node);
}

Node* Node::FindRecursive(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (Node* found = child->FindRecursive(name)) return found;
  }
  return nullptr;
}

void Node::Destroy() {
  if (destroyPending_) return;
  if (!scene_) {
    Log::Warning("Template node " + Path() + " is destroyed by releasing it, not by Destroy()");
    return;
  }
  scene_->QueueDestroy(*this);
}

RoutineHandle Node::StartRoutine(Routine routine) {
  if (!scene_ || !activeInHierarchy_) {
    Log::Error("Routine could not be started because the node " + Path() + " is inactive");
    return {};
  }
  return scene_->Routines().Start(std::move(routine), this, nullptr);
}

void Node::StopRoutine(const RoutineHandle& routine) {
  if (scene_) scene_->Routines().Stop(routine);
}

void Node::StopAllRoutines() {
  if (scene_) scene_->Routines().StopOwnedBy(*this);
}

void Node::MarkVisualChange() const {
  if (scene_) scene_->MarkVisualChange();
}

std::unique_ptr<Node> Node::CloneTree(CloneMap& map) const {
  auto copy = std::unique_ptr<Node>(new Node(name_));
  map.Add(this, copy.get());
  copy->activeSelf_ = activeSelf_;
  copy->localPosition_ = localPosition_;
  copy->localScale_ = localScale_;
  copy->localRotation_ = localRotation_;
  for (const auto& component : components_) {
    // Components and children waiting for destruction are left out of both the copy and the map,
    // so references to them keep pointing at the originals.
    if (component->destroyPending_) continue;
    auto cloned = component->Clone();
    cloned->node_ = copy.get();
    map.Add(component.get(), cloned.get());
    // Summed directly, as the copy has no parent yet and so no ancestors to tell.
    copy->updateWalkers_ += cloned->UpdateWalkers();
    copy->lateUpdateWalkers_ += cloned->LateUpdateWalkers();
    copy->components_.push_back(std::move(cloned));
  }
  for (const auto& child : children_) {
    if (child->destroyPending_) continue;
    auto cloned = child->CloneTree(map);
    cloned->parent_ = copy.get();
    copy->updateWalkers_ += cloned->updateWalkers_;
    copy->lateUpdateWalkers_ += cloned->lateUpdateWalkers_;
    copy->children_.push_back(std::move(cloned));
  }
  return copy;
}

void Node::AddWalkers(int update, int lateUpdate) {
  if (update == 0 && lateUpdate == 0) return;
  for (Node* node = this; node; node = node->parent_) {
    node->updateWalkers_ += update;
    node->lateUpdateWalkers_ += lateUpdate;
  }
}

void Node::CollectComponents(std::vector<Component*>& out) {
  for (const auto& component : components_) out.push_back(component.get());
  for (const auto& child : children_) child->CollectComponents(out);
}

}  // namespace engine
