#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/analytics.hpp"

// Shared by the analytics bookkeeping and its event operations; not for other subsystems.
namespace game::analytics_detail {

using AnalyticsParameters = std::vector<engine::AnalyticsParameter>;

struct State {
  bool isInitialized = false;
  std::string pid;
  int launchSessionIndex = 0;
  int sessionIndex = 0;
  int sessionTimeInSeconds = 0;
  double sessionStartTime = 0.0;
  double sessionTotalTime = 0.0;
  // The service said it is usable; events before that only reach the log.
  bool serviceReady = false;
};

State& Current();

// Whole seconds since the session started, at this moment.
std::int64_t CurrentSessionTime();

// "player_id", "launch_session_index", "session_index" and the current "session_time".
AnalyticsParameters CommonParameters();

// "<label>: PID:<pid>; LaunchSessionIndex:<n>; SessionIndex:<n>;"
std::string Head(std::string_view label);

// Writes the debug line, then hands the event to the service.
void Send(std::string_view eventName, const AnalyticsParameters& parameters,
          const std::string& debugLine);

}  // namespace game::analytics_detail
