/*
 * Sets a variable's name and value, where LoadVariableData overwrites both unconditionally and the
 * other setters first check the current name.
 */
#include "game/core/types/story_variable.hpp"

namespace game {

void StoryVariable::SetVariableName(std::string_view name) {
  if (variableName.empty()) variableName = name;
}

void StoryVariable::UpdateValue(std::string_view value) {
  if (variableName.starts_with('_')) return;
  variableValue = value;
}

void StoryVariable::LoadVariableData(std::string_view name, std::string_view value) {
  variableName = name;
  variableValue = value;
}

}  // namespace game
