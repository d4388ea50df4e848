#pragma once

#include <string>
#include <vector>

#include "game/core/types/story_variable.hpp"

namespace game {

// The debug text of a variables report: one "name:value" line per variable, in list order,
// joined by "\n". A variable whose name contains "b_" or "B_" is read as a boolean ("True" or
// "False"), any other as a 32-bit integer written in decimal; a value that does not read is
// written "Something goes wrong with variable: (name:value)".
std::string VariablesStateText(const std::vector<StoryVariable>& variables);

// One normalised value as the text above writes it.
std::string NormalisedVariableValue(const std::string& name, const std::string& value);

}  // namespace game
