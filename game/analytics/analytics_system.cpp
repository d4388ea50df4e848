/*
 * Keeps the launch and session counters and the foreground time, and supplies the parts that the
 * event methods share. Initialize counts the launch, reports the total time left in the store by
 * the previous run and starts the clock. After that OnBecomeOffline measures and saves the time
 * spent in front, and OnBecomeOnline opens a new session and reads the total back. The counters
 * and the total go through the save store, and the running values live in one State per process.
 */
#include "game/analytics/analytics_system.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/device/platform.hpp"
#include "engine/log/log.hpp"
#include "engine/save/save_store.hpp"
#include "engine/time/clock.hpp"
#include "game/analytics/analytics_detail.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/analytics_hooks.hpp"
#include "game/core/analytics_save_keys.hpp"
#include "game/core/game_services.hpp"
#include "game/core/process_state.hpp"

namespace game {

namespace analytics_detail {

State& Current() { return ProcessState::Current().Get<State>(); }

std::int64_t CurrentSessionTime() {
  // The difference is cut to whole seconds: from 100.6 to 103.5 is 2.9, which gives 2. It is only
  // meaningful once sessionStartTime has been set.
  return static_cast<std::int64_t>(GameServices::DeviceClock().Now() - Current().sessionStartTime);
}

AnalyticsParameters CommonParameters() {
  const State& state = Current();
  return {{"player_id", state.pid},
          {"launch_session_index", std::int64_t{state.launchSessionIndex}},
          {"session_index", std::int64_t{state.sessionIndex}},
          {"session_time", CurrentSessionTime()}};
}

std::string Head(std::string_view label) {
  const State& state = Current();
  return fmt::format("{}: PID:{}; LaunchSessionIndex:{}; SessionIndex:{};", label, state.pid,
                     state.launchSessionIndex, state.sessionIndex);
}

void Send(std::string_view eventName, const AnalyticsParameters& parameters,
          const std::string& debugLine) {
  // The line is written whether or not the service is ready; an event sent too early is not queued
  // for later.
  engine::Log::Information(debugLine);
  if (Current().serviceReady)
    engine::Platform::Analytics().LogEvent(std::string(eventName), parameters);
}

}  // namespace analytics_detail

namespace {

using analytics_detail::AnalyticsParameters;
using analytics_detail::Current;

// A counter read from the store; a value at the top of the range stays there instead of wrapping.
int LoadCounterPlusOne(std::string_view key) {
  // A stored 0 gives 1, so the first launch or session is number 1. The caller has to save the
  // result.
  const int value =
      GameServices::Store().LoadInRange<int>(key, 0, 0, std::numeric_limits<int>::max());
  return value == std::numeric_limits<int>::max() ? value : value + 1;
}

// The accumulated foreground time is written as a double and read back as whole seconds; a value
// that is not a sensible number of seconds (a damaged save) reads as 0.
double LoadWholeSeconds(std::string_view key) {
  const double value = GameServices::Store().Load<double>(key, 0.0);
  // NaN and infinity are sorted out first, since the comparison and the limit below would not
  // catch a NaN.
  if (!std::isfinite(value) || value < 0.0) return 0.0;
  // 12.7 reads as 12, and the limit keeps the result within what an int can hold.
  return std::trunc(std::min(value, static_cast<double>(std::numeric_limits<int>::max())));
}

double Now() { return GameServices::DeviceClock().Now(); }

}  // namespace

void AnalyticsSystem::InstallHooks() {
  AnalyticsHooks::Set({&AnalyticsSystem::Initialize, &AnalyticsSystem::OnBecomeOffline,
                       &AnalyticsSystem::OnBecomeOnline});
  ChapterSystem::SetNewChapterReport(&AnalyticsSystem::SendNewChapterOpenEvent);
}

void AnalyticsSystem::Initialize() {
  auto& state = Current();
  // A second call must not count another launch or restart the session clock.
  if (state.isInitialized) return;
  // The callback looks the state up when it runs, so it may come at once or much later.
  engine::Platform::Analytics().Initialize([](bool ready) { Current().serviceReady = ready; });
  // Needed before the first Send below, which puts the id into the event and its line.
  state.pid = engine::Platform::Info().DeviceId();

  engine::SaveStore& store = GameServices::Store();
  state.launchSessionIndex =
      LoadCounterPlusOne(AnalyticsSaveKeys::AnalyticsSaveLaunchSessionsIndex);
  store.Save(AnalyticsSaveKeys::AnalyticsSaveLaunchSessionsIndex, state.launchSessionIndex);
  // Read without adding one: a session is counted in OnBecomeOnline, so the report below still
  // carries the number of the last counted session, next to the new launch number.
  state.sessionIndex = store.LoadInRange<int>(AnalyticsSaveKeys::AnalyticsSaveSessionIndex, 0, 0,
                                              std::numeric_limits<int>::max());

  state.sessionTotalTime =
      LoadWholeSeconds(AnalyticsSaveKeys::AnalyticsSaveLastSessionTotalTimeData);
  // A stored 125 is reported as 125 seconds; with nothing stored there is no event.
  if (state.sessionTotalTime > 0.0) {
    AnalyticsParameters parameters = {
        {"player_id", state.pid},
        {"launch_session_index", std::int64_t{state.launchSessionIndex}},
        {"session_index", std::int64_t{state.sessionIndex}},
        {"session_total_time", state.sessionTotalTime}};
    analytics_detail::Send("last_session_total_time", parameters,
                           analytics_detail::Head("LastSessionTime") +
                               fmt::format(" LastSessionTime:{};", state.sessionTotalTime));
  }
  // Cleared here and in the store only after the report, so the time is neither lost before it is
  // sent nor reported again at the next launch.
  state.sessionTotalTime = 0.0;
  store.Delete(AnalyticsSaveKeys::AnalyticsSaveLastSessionTotalTimeData);

  state.sessionStartTime = Now();
  state.isInitialized = true;
}

bool AnalyticsSystem::IsInitialized() { return Current().isInitialized; }

void AnalyticsSystem::OnBecomeOnline() {
  auto& state = Current();
  state.sessionIndex = LoadCounterPlusOne(AnalyticsSaveKeys::AnalyticsSaveSessionIndex);
  GameServices::Store().Save(AnalyticsSaveKeys::AnalyticsSaveSessionIndex, state.sessionIndex);
  state.sessionStartTime = Now();
  // The total comes back from the store, so spells in front add up across sessions: 60 saved and
  // 30 more give 90 at the next OnBecomeOffline.
  state.sessionTotalTime =
      LoadWholeSeconds(AnalyticsSaveKeys::AnalyticsSaveLastSessionTotalTimeData);
}

void AnalyticsSystem::OnBecomeOffline() {
  auto& state = Current();
  // Both times are cut before subtracting, so 100.6 to 103.5 counts as 3 here, though
  // CurrentSessionTime gives 2. The start is not moved by this method, so OnBecomeOnline has to
  // run before the next call, or the same span is added twice.
  const double seconds = std::trunc(Now()) - std::trunc(state.sessionStartTime);
  // A clock set far away cannot make the counter overflow.
  const double clamped = std::clamp(seconds, static_cast<double>(std::numeric_limits<int>::min()),
                                    static_cast<double>(std::numeric_limits<int>::max()));
  const int elapsed = static_cast<int>(clamped);
  state.sessionTimeInSeconds = elapsed;
  state.sessionTotalTime += elapsed;
  // Saved at every move to the background, so the total is in the store even if the process never
  // returns to the front.
  GameServices::Store().Save(AnalyticsSaveKeys::AnalyticsSaveLastSessionTotalTimeData,
                             state.sessionTotalTime);
  // Short visits send no event: 9 seconds are left out and 10 are sent. They still count in the
  // total saved above.
  if (elapsed > 9) {
    AnalyticsParameters parameters = {
        {"player_id", state.pid},
        {"launch_session_index", std::int64_t{state.launchSessionIndex}},
        {"session_index", std::int64_t{state.sessionIndex}},
        {"session_time", static_cast<double>(elapsed)}};
    analytics_detail::Send(
        "session_time", parameters,
        analytics_detail::Head("SessionTime") + fmt::format("SessionTime:{};", elapsed));
  }
}

const std::string& AnalyticsSystem::Pid() { return Current().pid; }
int AnalyticsSystem::LaunchSessionIndex() { return Current().launchSessionIndex; }
int AnalyticsSystem::SessionIndex() { return Current().sessionIndex; }
int AnalyticsSystem::SessionTimeInSeconds() { return Current().sessionTimeInSeconds; }
double AnalyticsSystem::SessionTotalTime() { return Current().sessionTotalTime; }
double AnalyticsSystem::SessionStartTime() { return Current().sessionStartTime; }

// Also clears serviceReady and isInitialized, so events only reach the log until Initialize runs
// again. The save store is left as it is.
void AnalyticsSystem::ResetForTests() { Current() = analytics_detail::State{}; }

}  // namespace game
