#include "game/timers/gps_system_behaviour.hpp"

#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/timer_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/offline_system.hpp"

namespace game {

GpsSystemBehaviour::~GpsSystemBehaviour() { Unsubscribe(); }

void GpsSystemBehaviour::Awake() {
  if (subscribed) return;
  subscribed = true;
  PublisherSubscriber::AddSubscriber<SaveGameDataAction>(
      {this, &GpsSystemBehaviour::OnSaveGameData}, false);
  PublisherSubscriber::AddSubscriber<BecomeOfflineAction>(
      {this, &GpsSystemBehaviour::OnBecomeOffline}, false);
  PublisherSubscriber::AddSubscriber<BecomeOnlineAction>(
      {this, &GpsSystemBehaviour::OnBecomeOnline}, false);
  PublisherSubscriber::AddSubscriber<CheckTravelTimerAction>(
      {this, &GpsSystemBehaviour::OnCheckTravelTimer}, false);
  PublisherSubscriber::AddSubscriber<FinishTravelNowAction>(
      {this, &GpsSystemBehaviour::OnFinishTravelNow}, false);
}

void GpsSystemBehaviour::OnDestroy() { Unsubscribe(); }

void GpsSystemBehaviour::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  PublisherSubscriber::RemoveSubscriber<SaveGameDataAction>(
      {this, &GpsSystemBehaviour::OnSaveGameData});
  PublisherSubscriber::RemoveSubscriber<BecomeOfflineAction>(
      {this, &GpsSystemBehaviour::OnBecomeOffline});
  PublisherSubscriber::RemoveSubscriber<BecomeOnlineAction>(
      {this, &GpsSystemBehaviour::OnBecomeOnline});
  PublisherSubscriber::RemoveSubscriber<CheckTravelTimerAction>(
      {this, &GpsSystemBehaviour::OnCheckTravelTimer});
  PublisherSubscriber::RemoveSubscriber<FinishTravelNowAction>(
      {this, &GpsSystemBehaviour::OnFinishTravelNow});
}

TimerCountdown::Queued GpsSystemBehaviour::QueuedTimer() {
  if (!travelInQueue) return {};
  return {&travelInQueue->CurrentTravelTime, travelInQueue->TravelTimeInSeconds};
}

void GpsSystemBehaviour::QueueTravel(std::shared_ptr<TravelData> travel) {
  travelInQueue = std::move(travel);
  travelInQueue->CurrentTravelTime = travelInQueue->TravelTimeInSeconds;
  SetProgress(0.0f);
  StartCountdown();
}

void GpsSystemBehaviour::OnSaveGameData() { StopCountdown(); }

void GpsSystemBehaviour::OnBecomeOffline() {
  if (travelInQueue && travelInQueue->TravelTimeInSeconds > ShortJourneySeconds && IsCounting()) {
    PublisherSubscriber::Publish(AddNotificationAction{
        "GPS", "Маршрут завершен", "Вы на месте! Загляните в игру, чтобы продолжить историю.",
        travelInQueue->CurrentTravelTime});
  }
  StopCountdown();
}

void GpsSystemBehaviour::OnBecomeOnline() { CreditTimeAway(OfflineSystem::OfflineTime()); }

void GpsSystemBehaviour::OnCheckTravelTimer() { Check(); }

void GpsSystemBehaviour::OnFinishTravelNow() {
  if (!travelInQueue) return;
  TravelData& travel = *travelInQueue;
  // The progress stays; what is left of it takes at most five seconds.
  if (travel.TravelTimeInSeconds > 0.0f)
    travel.CurrentTravelTime =
        travel.CurrentTravelTime / travel.TravelTimeInSeconds * ShortJourneySeconds;
  travel.TravelTimeInSeconds = ShortJourneySeconds;
}

}  // namespace game
