#pragma once

#include <memory>

#include "engine/debug/assert.hpp"
#include "engine/routines/routine.hpp"
#include "engine/scene/clone_map.hpp"
#include "engine/scene/object.hpp"

namespace engine {

class Node;
class Scene;

// Behaviour attached to a node. Callbacks, in the order a component meets them:
//  Awake      once, the first time its node is active in the hierarchy of a scene;
//  OnEnable   each time it becomes enabled while its node is active (right after Awake);
//  Start      once, before its first Update;
//  Update, LateUpdate   every frame while enabled and active (a component that overrides
//             neither costs the frame walk nothing after its first frame: an override must not
//             call Component::Update or Component::LateUpdate);
//  OnDisable  when disabled, deactivated or destroyed after OnEnable;
//  OnDestroy  when destroyed, if Awake ran.
// A component on a template (a node outside any scene) receives no callbacks.
class Component : public Object {
 public:
  Component() = default;
  // A copy belongs to no node and has received no callbacks yet.
  Component(const Component& other)
      : Object(other),
        enabled_(other.enabled_),
        walksUpdate_(other.walksUpdate_),
        walksLateUpdate_(other.walksLateUpdate_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  Node& GetNode() const {
    PARLOWEN_ASSERT(node_ != nullptr &&
                    "GetNode() on a component not attached yet: add it to a node first");
    return *node_;
  }
  Scene* GetScene() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // A copy of this component with its settings, for copying templates; see ComponentOf.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Called on each copy once a whole template has been copied: point references at the
  // copies (map.Remap) where they referred to objects inside the template.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

  // Routines started here belong to this component's node and stop with it; they also stop
  // when this component is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

  // Removes this component at the end of the frame.
  void Destroy();
  // Tells renderers that something visible changed.
  void MarkVisualChange() const;
  // The same for a change that moves nothing (a colour, a drawn shape): no new layout follows.
  void MarkPaintChange() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Application notifications, sent to every active and enabled component.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class Node;
  friend class Scene;

  void DeliverActivation();
  void DeliverDeactivation();
  // What this component adds to its node's walk counts (see Node::updateWalkers_).
  int UpdateWalkers() const { return !started_ || walksUpdate_ ? 1 : 0; }
  int LateUpdateWalkers() const { return walksLateUpdate_ ? 1 : 0; }
  void MarkStarted();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;
  bool destroyPending_ = false;
  // Cleared when the base class's empty callback runs: the type has nothing to do per frame.
  // Copies keep them, since a copy is of the same type.
  bool walksUpdate_ = true;
  bool walksLateUpdate_ = true;
};

// Implements Clone by copy construction: `class Mine : public ComponentOf<Mine> {...}`.
// Base lets a component derive from another component type.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
