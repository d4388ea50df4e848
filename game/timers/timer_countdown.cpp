#include "game/timers/timer_countdown.hpp"

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"

namespace game {

float TimerCountdown::ProgressOf(float remaining, float total) {
  if (!(total > 0.0f)) return 1.0f;
  return 1.0f - remaining / total;
}

float TimerCountdown::FrameSeconds() const {
  const engine::Scene* scene = GetNode().GetScene();
  return scene ? scene->GetTime().UnscaledDeltaTime() : 0.0f;
}

void TimerCountdown::StartCountdown() {
  if (isCounting) return;
  StartRoutine(Countdown(this));
}

void TimerCountdown::StopCountdown() {
  StopAllRoutines();
  isCounting = false;
}

void TimerCountdown::CreditTimeAway(float seconds) {
  const Queued queued = QueuedTimer();
  if (!queued.remaining) return;
  *queued.remaining -= seconds;
  StartCountdown();
}

void TimerCountdown::Check() {
  const Queued queued = QueuedTimer();
  if (!queued.remaining) return;
  progress = ProgressOf(*queued.remaining, queued.total);
  // A timer that has not moved yet counts from its start rather than being declared over.
  StartCountdown();
}

engine::Routine TimerCountdown::Countdown(TimerCountdown* self) {
  if (self->isCounting) co_return;
  self->isCounting = true;
  // The queued timer is read anew at every step: finishing it or shortening it takes effect
  // at once.
  for (Queued queued = self->QueuedTimer(); queued.remaining && *queued.remaining > 0.0f;
       queued = self->QueuedTimer()) {
    co_await engine::WaitFrame{};
    queued = self->QueuedTimer();
    if (!queued.remaining) break;
    *queued.remaining -= self->FrameSeconds();
    self->progress = ProgressOf(*queued.remaining, queued.total);
    self->updateTimerAction.Invoke();
  }
  self->isCounting = false;
  const Queued queued = self->QueuedTimer();
  if (!queued.remaining) co_return;
  *queued.remaining = 0.0f;
  self->progress = 1.0f;
  self->updateTimerAction.Invoke();
}

}  // namespace game
