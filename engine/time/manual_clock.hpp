#pragma once

#include "engine/time/clock.hpp"

namespace engine {

// Clocks that move only when told to; tests and the headless driver use them.
class ManualMonotonicClock : public MonotonicClock {
 public:
  double Seconds() const override { return seconds_; }
  void Advance(double seconds) { seconds_ += seconds; }
  void Set(double seconds) { seconds_ = seconds; }

 private:
  double seconds_ = 0.0;
};

class ManualDeviceClock : public DeviceClock {
 public:
  // 2026-01-01 00:00 local time, a plausible default reading.
  static constexpr double DefaultStart = 63'902'822'400.0;

  explicit ManualDeviceClock(double now = DefaultStart) : now_(now) {}
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double now) { now_ = now; }

 private:
  double now_;
};

}  // namespace engine
