#pragma once

#include <string>

namespace game {

// "Осталось: HH:MM:SS" for `remainingSeconds`: hours not wrapped at a day, every number at
// least two digits; nothing left (or less) reads as zeros.
std::string RemainingTimeText(float remainingSeconds);
// The clock part alone, "HH:MM:SS", by the same rules.
std::string CountdownClockText(float remainingSeconds);

}  // namespace game
