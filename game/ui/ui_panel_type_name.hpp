#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/types/ui_panel_type.hpp"

namespace game {

// The enumerator's name ("MainMenuScreen"); empty for a number that is no panel type.
std::string_view ToString(UIPanelType type);
// The panel type with this number, or nullopt.
std::optional<UIPanelType> UIPanelTypeFromNumber(std::int64_t number);

}  // namespace game
