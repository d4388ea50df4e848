/*
 * Keeps one queued wait and connects it to the message bus, while the inherited countdown does the
 * counting. Awake subscribes the handlers and OnDestroy drops them. Saving and going offline stop
 * the countdown, coming online credits the time away, and a check goes to the base class. The base
 * reaches the record through QueuedTimer.
 */
#include "game/timers/generic_timer_behaviour.hpp"

#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/timer_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/offline_system.hpp"
#include "game/localization/interface_texts.hpp"

namespace game {

void GenericTimerBehaviour::Awake() {
  // A second Awake would otherwise subscribe the handlers twice, and one advert would then take
  // off two shares.
  if (!subscriptions.Empty()) return;
  subscriptions.Add<SaveGameDataAction>({this, &GenericTimerBehaviour::OnSaveGameData}, false);
  subscriptions.Add<BecomeOfflineAction>({this, &GenericTimerBehaviour::OnBecomeOffline}, false);
  subscriptions.Add<BecomeOnlineAction>({this, &GenericTimerBehaviour::OnBecomeOnline}, false);
  subscriptions.Add<SkipGenericTimerAction>({this, &GenericTimerBehaviour::OnSkipGenericTimer},
                                            false);
  subscriptions.Add<CheckGenericTimerAction>({this, &GenericTimerBehaviour::OnCheckGenericTimer},
                                             false);
}

void GenericTimerBehaviour::OnDestroy() { Unsubscribe(); }

void GenericTimerBehaviour::Unsubscribe() { subscriptions.Clear(); }

// Hands out a pointer into the queued record, so counting changes the shared record itself. An
// empty queue gives an empty result.
TimerCountdown::Queued GenericTimerBehaviour::QueuedTimer() {
  if (!genericTimerInQueue) return {};
  return {&genericTimerInQueue->CurrentGenericTimerTime,
          genericTimerInQueue->GenericTimerTimeInSeconds};
}

void GenericTimerBehaviour::QueueGenericTimer(std::shared_ptr<GenericTimerData> timer) {
  genericTimerInQueue = std::move(timer);
  genericTimerInQueue->CurrentGenericTimerTime = genericTimerInQueue->GenericTimerTimeInSeconds;
  SetProgress(0.0f);
  StartCountdown();
}

void GenericTimerBehaviour::OnSaveGameData() { StopCountdown(); }

void GenericTimerBehaviour::OnBecomeOffline() {
  // Asked before StopCountdown below, since a stopped timer no longer counts and would get no
  // notification.
  if (genericTimerInQueue && IsCounting()) {
    PublisherSubscriber::Publish(AddNotificationAction{
        "GenericTimer", "\"Zivor Evazo\"", InterfaceTexts::Get("timerDoneText"),
        genericTimerInQueue->CurrentGenericTimerTime});
  }
  StopCountdown();
}

void GenericTimerBehaviour::OnBecomeOnline() { CreditTimeAway(OfflineSystem::OfflineTime()); }

void GenericTimerBehaviour::OnSkipGenericTimer() {
  // With a wait of 100 seconds and 15 left, the share is 20 and the remaining time becomes -5.
  if (!genericTimerInQueue) return;
  // Not clamped: below zero the countdown ends at its next step.
  genericTimerInQueue->CurrentGenericTimerTime -=
      SkipShare * genericTimerInQueue->GenericTimerTimeInSeconds;
}

void GenericTimerBehaviour::OnCheckGenericTimer() { Check(); }

}  // namespace game
