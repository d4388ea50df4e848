#pragma once

#include <string>

namespace game {

// "Осталось: HH : MM : SS" for `remainingSeconds`: hours not wrapped at a day, every number at
// least two digits; nothing left (or less) reads as zeros.
std::string RemainingTimeText(float remainingSeconds);

}  // namespace game
