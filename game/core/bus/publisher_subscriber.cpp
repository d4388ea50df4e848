/*
 * Reaches the handler lists of every record type used so far without knowing those types: each
 * list registers its address when constructed, and a scene unload or a reset walks the addresses.
 */
#include "game/core/bus/publisher_subscriber.hpp"

#include "engine/scene/scene.hpp"

namespace game {

namespace {

struct State {
  std::vector<bus_detail::SubscriberListsBase*> allLists;
  bool isInitialized = false;
};

State& S() { return ProcessState::Current().Get<State>(); }
std::vector<bus_detail::SubscriberListsBase*>& AllLists() { return S().allLists; }

}  // namespace

void bus_detail::RegisterLists(SubscriberListsBase& lists) { AllLists().push_back(&lists); }

void PublisherSubscriber::Initialize(engine::Scene& scene) {
  if (S().isInitialized) return;
  scene.AddUnloadedListener([] { OnSceneUnload(); });
  S().isInitialized = true;
}

bool PublisherSubscriber::IsInitialized() { return S().isInitialized; }

void PublisherSubscriber::OnSceneUnload() {
  for (bus_detail::SubscriberListsBase* lists : AllLists()) lists->RestoreKept();
}

void PublisherSubscriber::Reset() {
  // The lists are emptied but stay registered: they register only on construction, so forgetting
  // them here would put later handlers out of an unload's reach.
  for (bus_detail::SubscriberListsBase* lists : AllLists()) lists->Clear();
  S().isInitialized = false;
}

}  // namespace game
