#pragma once

#include <string_view>

namespace game {

// Save keys of the analytics bookkeeping (the rest of the game's keys are in SaveKeys). The key
// strings are part of the save format: never change one.
namespace AnalyticsSaveKeys {
inline constexpr std::string_view AnalyticsSaveLaunchSessionsIndex = "ASLSI";
inline constexpr std::string_view AnalyticsSaveSessionIndex = "ASSI";
inline constexpr std::string_view AnalyticsSaveLastSessionTotalTimeData = "ASLSTTD";
// Reserved: nothing reads or writes these two.
inline constexpr std::string_view AnalyticsSaveChapterOpenedTimesData = "ASCOTD";
inline constexpr std::string_view AnalyticsSaveChapterEndingReachedTimesData = "ASCERT";
}  // namespace AnalyticsSaveKeys

}  // namespace game
