#pragma once

#include <nlohmann/json.hpp>

#include "engine/result/result.hpp"

namespace game {

// The invariants of a saved document that the game can resume from (listed in
// game/core/README.md, one line each). The save store keeps as its backup only a document
// that passes, so a recovery from the backup never lands where the story cannot go on.
// Loading repairs what fails here by the rule a player expects; this check says what a
// sound write leaves.
engine::Status CheckSavedDocument(const nlohmann::json& document);

}  // namespace game
