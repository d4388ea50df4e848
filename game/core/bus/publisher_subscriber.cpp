#include "game/core/bus/publisher_subscriber.hpp"

#include "engine/scene/scene.hpp"

namespace game {

namespace {

std::vector<bus_detail::SubscriberListsBase*>& AllLists() {
  static std::vector<bus_detail::SubscriberListsBase*> lists;
  return lists;
}

bool isInitialized = false;

}  // namespace

void bus_detail::RegisterLists(SubscriberListsBase& lists) { AllLists().push_back(&lists); }

void PublisherSubscriber::Initialize(engine::Scene& scene) {
  if (isInitialized) return;
  scene.AddUnloadedListener([] { OnSceneUnload(); });
  isInitialized = true;
}

bool PublisherSubscriber::IsInitialized() { return isInitialized; }

void PublisherSubscriber::OnSceneUnload() {
  for (bus_detail::SubscriberListsBase* lists : AllLists()) lists->RestoreKept();
}

void PublisherSubscriber::Reset() {
  for (bus_detail::SubscriberListsBase* lists : AllLists()) lists->Clear();
  isInitialized = false;
}

}  // namespace game
