#pragma once

#include <chrono>

#include "engine/time/clock.hpp"

namespace engine {

class SystemMonotonicClock : public MonotonicClock {
 public:
  double Seconds() const override;
};

class SystemDeviceClock : public DeviceClock {
 public:
  double Now() const override;
};

// Seconds since 0001-01-01 local time for a point of the system clock, using the local UTC
// offset in force at that moment.
double DeviceSecondsFromSystemTime(std::chrono::system_clock::time_point time);

}  // namespace engine
