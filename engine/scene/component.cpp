/*
 * Turns changes of a component's enabled flag and its node's activity into Awake, OnEnable and
 * OnDisable, and passes routine, destroy and change requests on to the scene. SetEnabled and
 * Node::RefreshActivity both end in the two Deliver methods, whose enableDelivered_ flag pairs
 * each OnEnable with one OnDisable. The base Update and LateUpdate are reached when a type does
 * not override them, and then take the component out of its node's walk counts.
 */
#include "engine/scene/component.hpp"

#include "engine/scene/callback_guard.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

Scene* Component::GetScene() const { return node_ ? node_->GetScene() : nullptr; }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && node_ && node_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  MarkVisualChange();
  if (!node_ || !node_->ActiveInHierarchy()) return;
  if (enabled)
    DeliverActivation();
  else
    DeliverDeactivation();
}

void Component::Update() {
  if (!walksUpdate_) return;
  const int before = UpdateWalkers();
  walksUpdate_ = false;
  if (node_) node_->AddWalkers(UpdateWalkers() - before, 0);
}

void Component::LateUpdate() {
  if (!walksLateUpdate_) return;
  walksLateUpdate_ = false;
  if (node_) node_->AddWalkers(0, -1);
}

// A copy whose original had already cleared walksUpdate_ counts 1 until it has started, so this
// lowers the count from 1 to 0; with walksUpdate_ still set it stays at 1.
void Component::MarkStarted() {
  const int before = UpdateWalkers();
  started_ = true;
  if (node_) node_->AddWalkers(UpdateWalkers() - before, 0);
}

void Component::DeliverActivation() {
  if (destroyPending_) return;
  if (!awoken_) {
    awoken_ = true;
    GuardCallback("Awake", *node_, [&] { Awake(); });
  }
  // Awake may have disabled the component or deactivated the node, so both are checked again.
  if (enabled_ && !enableDelivered_ && node_->ActiveInHierarchy()) {
    enableDelivered_ = true;
    GuardCallback("OnEnable", *node_, [&] { OnEnable(); });
  }
}

void Component::DeliverDeactivation() {
  if (!enableDelivered_) return;
  enableDelivered_ = false;
  GuardCallback("OnDisable", *node_, [&] { OnDisable(); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!node_) return {};
  // An inactive node refuses the start with its own error line.
  if (!node_->GetScene() || !node_->ActiveInHierarchy())
    return node_->StartRoutine(std::move(routine));
  return node_->GetScene()->Routines().Start(std::move(routine), node_, this);
}

void Component::StopRoutine(const RoutineHandle& routine) {
  if (Scene* scene = GetScene()) scene->Routines().Stop(routine);
}

void Component::StopAllRoutines() {
  if (Scene* scene = GetScene()) scene->Routines().StopOwnedBy(*this);
}

void Component::Destroy() {
  if (destroyPending_) return;
  if (Scene* scene = GetScene()) scene->QueueDestroy(*this);
}

void Component::MarkVisualChange() const {
  if (Scene* scene = GetScene()) scene->MarkVisualChange();
}

void Component::MarkPaintChange() const {
  if (Scene* scene = GetScene()) scene->MarkPaintChange();
}

}  // namespace engine
