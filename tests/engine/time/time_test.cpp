/*
 * Checks how frame time is scaled and clamped, and how system time becomes device seconds in the
 * local zone. The frame tests drive a manual clock, so their numbers are exact; the zone test
 * changes the process's TZ variable and restores it afterwards.
 */
#include "engine/time/time.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/time/manual_clock.hpp"
#include "engine/time/system_clock.hpp"

namespace engine {
namespace {

TEST(TimeTest, ScaleAffectsGameTimeOnly) {
  ManualMonotonicClock clock;
  Time time(clock);
  time.BeginFrame(0.1);
  time.SetTimeScale(0.5f);
  time.BeginFrame(0.1);
  time.SetTimeScale(0.0f);
  time.BeginFrame(0.1);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
  // 0.1 × 1 + 0.1 × 0.5 + 0.1 × 0 = 0.15, while unscaled time adds up to 0.3.
  EXPECT_NEAR(time.GameTime(), 0.15, 1e-9);
  EXPECT_NEAR(time.UnscaledTime(), 0.3, 1e-9);
  EXPECT_EQ(time.FrameCount(), 3);
  time.SetTimeScale(-2.0f);
  EXPECT_EQ(time.TimeScale(), 0.0f);
}

TEST(TimeTest, DeltaIsClampedAndRealtimeFollowsTheClock) {
  ManualMonotonicClock clock;
  clock.Set(100.0);
  Time time(clock);
  clock.Advance(5.0);
  time.BeginFrameFromClock();
  EXPECT_NEAR(time.UnscaledDeltaTime(), 1.0 / 3.0, 1e-6);
  // Counted from the 100 the clock showed when time was built, and not clamped like the delta.
  EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), 5.0);
  time.BeginFrame(-1.0);
  EXPECT_EQ(time.UnscaledDeltaTime(), 0.0f);
  clock.Advance(0.02);
  time.BeginFrameFromClock();
  EXPECT_NEAR(time.UnscaledDeltaTime(), 0.02, 1e-6);
}

TEST(TimeTest, DeviceClockCountsSecondsSinceYearOneInLocalTime) {
  const char* previous = std::getenv("TZ");
  // Copied, because setenv may invalidate the pointer getenv returned.
  const std::string saved = previous ? previous : "";
  struct Case {
    const char* zone;
    double offsetSeconds;
  };
  // POSIX zone strings count westward, so XYZ-3 is three hours ahead of UTC.
  for (const Case& c : {Case{"UTC0", 0.0}, Case{"XYZ-3", 3 * 3600.0}, Case{"XYZ+5", -5 * 3600.0}}) {
    ::setenv("TZ", c.zone, 1);
    ::tzset();
    const auto newYear2026 =
        std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
    // 62,135,596,800 seconds up to 1970 plus 1,767,225,600 up to 2026.
    EXPECT_DOUBLE_EQ(DeviceSecondsFromSystemTime(newYear2026), 63'902'822'400.0 + c.offsetSeconds)
        << c.zone;
  }
  if (previous)
    ::setenv("TZ", saved.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
  EXPECT_DOUBLE_EQ(TicksToSeconds(UnixEpochTicks), 62'135'596'800.0);
  EXPECT_GT(SystemDeviceClock().Now(), ManualDeviceClock::DefaultStart - 86400.0);
}

}  // namespace
}  // namespace engine
