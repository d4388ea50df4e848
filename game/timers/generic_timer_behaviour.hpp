#pragma once

#include <memory>

#include "game/core/bus/subscriptions.hpp"
#include "game/timers/timer_countdown.hpp"
#include "game/timers/timer_records.hpp"

namespace game {

// The timing half of the generic timer, on its own per-frame object: counts the queued wait
// down in real time, asks for a device notification at its end when the game leaves (whatever
// its length), credits the time spent away when it is back, and takes a fifth of the wait off
// after a rewarded advert.
class GenericTimerBehaviour : public engine::ComponentOf<GenericTimerBehaviour, TimerCountdown> {
 public:
  // The share of the whole wait one advert takes off.
  static constexpr float SkipShare = 0.2f;

  const std::shared_ptr<GenericTimerData>& GenericTimerInQueue() const {
    return genericTimerInQueue;
  }
  void SetGenericTimerInQueue(std::shared_ptr<GenericTimerData> timer) {
    genericTimerInQueue = std::move(timer);
  }
  void QueueGenericTimer(std::shared_ptr<GenericTimerData> timer);

  float CurrentGenericTimerState() const { return Progress(); }
  bool IsGenericTimer() const { return IsCounting(); }

  void OnSaveGameData();
  void OnBecomeOffline();
  void OnBecomeOnline();
  void OnSkipGenericTimer();
  void OnCheckGenericTimer();

 protected:
  void Awake() override;
  void OnDestroy() override;
  Queued QueuedTimer() override;

 private:
  void Unsubscribe();

  std::shared_ptr<GenericTimerData> genericTimerInQueue;
  Subscriptions subscriptions;
};

}  // namespace game
