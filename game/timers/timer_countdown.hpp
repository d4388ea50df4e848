#pragma once

#include <functional>

#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/event.hpp"

namespace game {

// The real-time countdown both timers share (journeys and generic waits): one step a frame
// while a timer is queued, the progress 0..1 after every step, a listener list told after each
// step and once at the end. Time passes by the frame's real duration, so pausing the game
// clock (an advert) does not stop a real-time wait. Derived behaviours say which timer is
// queued and react to the bus.
class TimerCountdown : public engine::Component {
 public:
  // The queued timer's seconds left and total, or null when nothing is queued.
  struct Queued {
    float* remaining = nullptr;
    float total = 0.0f;
  };

  float Progress() const { return progress; }
  bool IsCounting() const { return isCounting; }
  // Told after every step and once when the time is over.
  engine::Event<>& UpdateTimerAction() { return updateTimerAction; }

  // Starts the routine; does nothing while it runs. A timer whose time is over ends in the
  // routine's first step.
  void StartCountdown();
  // The routine stops; the time left and the progress stay.
  void StopCountdown();
  // Takes the time spent away off the queued timer (it may go below 0) and starts counting.
  void CreditTimeAway(float seconds);
  // After the story was resumed in this timer's mode: the progress anew, then counting again.
  void Check();

  // 1 − remaining ÷ total; a timer without length counts as over.
  static float ProgressOf(float remaining, float total);

 protected:
  virtual Queued QueuedTimer() = 0;
  void SetProgress(float value) { progress = value; }

 private:
  static engine::Routine Countdown(TimerCountdown* self);
  float FrameSeconds() const;

  float progress = 0.0f;
  bool isCounting = false;
  engine::Event<> updateTimerAction;
};

}  // namespace game
