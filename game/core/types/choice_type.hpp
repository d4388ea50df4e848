#pragma once

#include <cstdint>

namespace game {

// BlogChoice, VipChoice and TaxiChoice are the special kinds: always available, drawn apart.
enum class ChoiceType : std::int32_t {
  Default = 0,
  SimpleChoice = 1,
  BlogChoice = 2,
  VipChoice = 3,
  TaxiChoice = 4
};

inline bool IsSpecialChoice(ChoiceType type) {
  return type == ChoiceType::BlogChoice || type == ChoiceType::VipChoice ||
         type == ChoiceType::TaxiChoice;
}

}  // namespace game
