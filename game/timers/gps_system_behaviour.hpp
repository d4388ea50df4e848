#pragma once

#include <memory>

#include "engine/scene/object.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/timers/timer_countdown.hpp"
#include "game/timers/timer_records.hpp"

namespace game {

// The timing half of the journeys, on its own per-frame object: counts the queued journey down
// in real time, asks for a device notification at its end when the game leaves, credits the
// time spent away when it is back, and shortens the journey for the finish-now button.
class GpsSystemBehaviour : public engine::ComponentOf<GpsSystemBehaviour, TimerCountdown> {
 public:
  // Journeys of this length or shorter get neither a notification nor the finish-now button.
  static constexpr float ShortJourneySeconds = 5.0f;

  const std::shared_ptr<TravelData>& TravelInQueue() const { return travelInQueue; }
  void SetTravelInQueue(std::shared_ptr<TravelData> travel) { travelInQueue = std::move(travel); }
  // Queues the journey from its start and counts it down.
  void QueueTravel(std::shared_ptr<TravelData> travel);

  float CurrentTravelState() const { return Progress(); }
  bool IsTravelTimer() const { return IsCounting(); }

  void OnSaveGameData();
  void OnBecomeOffline();
  void OnBecomeOnline();
  void OnCheckTravelTimer();
  void OnFinishTravelNow();

 protected:
  void Awake() override;
  void OnDestroy() override;
  Queued QueuedTimer() override;

 private:
  void Unsubscribe();

  std::shared_ptr<TravelData> travelInQueue;
  Subscriptions subscriptions;
};

}  // namespace game
