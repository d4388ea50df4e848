#pragma once

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/localization/interface_texts.hpp"

namespace game::testing {

// The logic tests run over small resource folders without the interface texts: they read the
// ones the game ships, so that the screens they build show what a player reads.
inline void UseShippedInterfaceTexts() {
  std::ifstream file(PARLOWEN_INTERFACE_TEXTS);
  InterfaceTexts::UseRecord(nlohmann::json::parse(file));
}

}  // namespace game::testing
