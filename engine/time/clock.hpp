#pragma once

#include <cstdint>

namespace engine {

// A monotonic source of real seconds (arbitrary origin). The frame loop reads it for the
// real time since start-up and for real-time waits.
class MonotonicClock {
 public:
  virtual ~MonotonicClock() = default;
  virtual double Seconds() const = 0;
};

// The device's local wall clock, as seconds (with fractions) since 0001-01-01 00:00 local
// time: the 100-ns ticks since that date divided by 10,000,000. It may jump (the user sets
// the clock), so it is only used for time spent away, never for frame timing.
class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  virtual double Now() const = 0;
};

// Ticks of 100 ns, the unit of the device clock's integer form.
inline constexpr std::int64_t TicksPerSecond = 10'000'000;
// 1970-01-01 00:00 expressed in ticks since 0001-01-01 00:00 (proleptic Gregorian calendar).
inline constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

inline constexpr double TicksToSeconds(std::int64_t ticks) {
  return static_cast<double>(ticks) / static_cast<double>(TicksPerSecond);
}

}  // namespace engine
