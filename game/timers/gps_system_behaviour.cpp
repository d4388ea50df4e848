/*
 * Turns bus actions into starts, stops and corrections of the countdown inherited from
 * TimerCountdown. QueuedTimer hands that countdown a pointer into the queued record, so its steps
 * write the seconds left straight into the shared journey. Saving and going offline stop the
 * routine but keep the time left; coming back online subtracts the time away and counts on.
 */
#include "game/timers/gps_system_behaviour.hpp"

#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/timer_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/offline_system.hpp"
#include "game/localization/interface_texts.hpp"

namespace game {

void GpsSystemBehaviour::Awake() {
  if (!subscriptions.Empty()) return;
  subscriptions.Add<SaveGameDataAction>({this, &GpsSystemBehaviour::OnSaveGameData}, false);
  subscriptions.Add<BecomeOfflineAction>({this, &GpsSystemBehaviour::OnBecomeOffline}, false);
  subscriptions.Add<BecomeOnlineAction>({this, &GpsSystemBehaviour::OnBecomeOnline}, false);
  subscriptions.Add<CheckTravelTimerAction>({this, &GpsSystemBehaviour::OnCheckTravelTimer}, false);
  subscriptions.Add<FinishTravelNowAction>({this, &GpsSystemBehaviour::OnFinishTravelNow}, false);
}

void GpsSystemBehaviour::OnDestroy() { Unsubscribe(); }

void GpsSystemBehaviour::Unsubscribe() { subscriptions.Clear(); }

TimerCountdown::Queued GpsSystemBehaviour::QueuedTimer() {
  // The null `remaining` of an empty result ends a running countdown and makes Check and
  // CreditTimeAway do nothing.
  if (!travelInQueue) return {};
  return {&travelInQueue->CurrentTravelTime, travelInQueue->TravelTimeInSeconds};
}

void GpsSystemBehaviour::QueueTravel(std::shared_ptr<TravelData> travel) {
  travelInQueue = std::move(travel);
  travelInQueue->CurrentTravelTime = travelInQueue->TravelTimeInSeconds;
  SetProgress(0.0f);
  // Has no effect while a countdown runs; that routine picks up the new record at its next step.
  StartCountdown();
}

void GpsSystemBehaviour::OnSaveGameData() { StopCountdown(); }

void GpsSystemBehaviour::OnBecomeOffline() {
  // Must come before StopCountdown, after which IsCounting is false and no notification would be
  // asked for.
  if (travelInQueue && travelInQueue->TravelTimeInSeconds > ShortJourneySeconds && IsCounting()) {
    PublisherSubscriber::Publish(AddNotificationAction{
        "GPS", InterfaceTexts::Get("travelDoneTitle"), InterfaceTexts::Get("travelDoneText"),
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
  // Replaced last because the scaling above needs the old length: 120 of 600 seconds left become
  // 120 / 600 * 5 = 1 of 5, and the progress stays 0.8.
  travel.TravelTimeInSeconds = ShortJourneySeconds;
}

}  // namespace game
