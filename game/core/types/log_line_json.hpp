#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/core/types/log_line.hpp"

namespace game {

// Saved as {"LineType": <number>, "MessageForm": {"MemberName": ..., "MessageText": ...}}; a
// missing or mistyped field reads as its default, an unknown line type as Default.
void to_json(nlohmann::json& json, const LogLine& line);
void from_json(const nlohmann::json& json, LogLine& line);

}  // namespace game
