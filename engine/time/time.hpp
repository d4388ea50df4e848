#pragma once

#include <cstdint>

#include "engine/time/clock.hpp"

namespace engine {

// Frame timing: the frame loop calls BeginFrame once per frame with the real seconds that
// passed; game code reads the values. Game time is scaled by TimeScale (0 pauses it);
// unscaled and real time are not.
class Time {
 public:
  explicit Time(const MonotonicClock& clock);

  // Starts a frame that lasted `unscaledDelta` real seconds. A negative value counts as 0;
  // a value above MaximumDeltaTime is cut to it, so a stall does not make game time leap.
  void BeginFrame(double unscaledDelta);
  // Starts a frame, measuring its length on the monotonic clock.
  void BeginFrameFromClock();

  float DeltaTime() const { return static_cast<float>(deltaTime_); }
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  double GameTime() const { return gameTime_; }
  double UnscaledTime() const { return unscaledTime_; }
  // Real seconds since this object was made, read from the monotonic clock at call time.
  double RealtimeSinceStartup() const;
  std::int64_t FrameCount() const { return frameCount_; }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  double MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(double seconds) { maximumDeltaTime_ = seconds; }

  const MonotonicClock& Clock() const { return *clock_; }

 private:
  const MonotonicClock* clock_;
  double startSeconds_;
  double lastFrameSeconds_;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double gameTime_ = 0.0;
  double unscaledTime_ = 0.0;
  float timeScale_ = 1.0f;
  double maximumDeltaTime_ = 1.0 / 3.0;
  std::int64_t frameCount_ = 0;
};

}  // namespace engine
