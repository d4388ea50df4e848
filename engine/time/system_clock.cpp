/*
 * Implements the real clocks on std::chrono: the steady clock for frame timing, the system clock
 * shifted to local time for the date.
 */
#include "engine/time/system_clock.hpp"

#include <ctime>

namespace engine {

double SystemMonotonicClock::Seconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemDeviceClock::Now() const {
  return DeviceSecondsFromSystemTime(std::chrono::system_clock::now());
}

double DeviceSecondsFromSystemTime(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Whole seconds serve only to look up the UTC offset; the fraction survives in sinceUnix, whose
  // nanoseconds are divided by 100 to give ticks.
  const std::time_t seconds = system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceUnix = duration_cast<nanoseconds>(time.time_since_epoch()).count();
  const std::int64_t ticks = UnixEpochTicks + sinceUnix / 100 +
                             static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
  return TicksToSeconds(ticks);
}

}  // namespace engine
