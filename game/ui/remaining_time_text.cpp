/*
 * Formats a number of seconds as a clock, alone or after the localized "timeLeft" label.
 */
#include "game/ui/remaining_time_text.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "game/localization/interface_texts.hpp"

namespace game {

std::string CountdownClockText(float remainingSeconds) {
  // NaN and infinity become zero as well, since casting them to an integer is undefined.
  const double r =
      std::isfinite(remainingSeconds) && remainingSeconds > 0.0f ? remainingSeconds : 0.0;
  // Fractions are dropped: 90061.5 seconds reads 25:01:01.
  const auto hours = static_cast<std::int64_t>(r / 3600.0);
  const auto minutes = static_cast<std::int64_t>(std::fmod(r / 60.0, 60.0));
  const auto seconds = static_cast<std::int64_t>(r) % 60;
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

std::string RemainingTimeText(float remainingSeconds) {
  return InterfaceTexts::Get("timeLeft") + ": " + CountdownClockText(remainingSeconds);
}

}  // namespace game
