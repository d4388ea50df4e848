/*
 * Turns each frame's length into the scaled and unscaled totals, with BeginFrameFromClock only
 * measuring and passing on to BeginFrame.
 */
#include "engine/time/time.hpp"

#include <algorithm>

namespace engine {

Time::Time(const MonotonicClock& clock)
    : clock_(&clock), startSeconds_(clock.Seconds()), lastFrameSeconds_(startSeconds_) {}

void Time::BeginFrame(double unscaledDelta) {
  unscaledDelta = std::clamp(unscaledDelta, 0.0, maximumDeltaTime_);
  unscaledDeltaTime_ = unscaledDelta;
  deltaTime_ = unscaledDelta * static_cast<double>(timeScale_);
  unscaledTime_ += unscaledDeltaTime_;
  gameTime_ += deltaTime_;
  // Recorded on both paths, so the next measured frame starts here. Time cut off by the clamp is
  // dropped, not carried over.
  lastFrameSeconds_ = clock_->Seconds();
  ++frameCount_;
}

void Time::BeginFrameFromClock() { BeginFrame(clock_->Seconds() - lastFrameSeconds_); }

double Time::RealtimeSinceStartup() const { return clock_->Seconds() - startSeconds_; }

}  // namespace engine
