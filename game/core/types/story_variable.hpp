#pragma once

#include <string>
#include <string_view>

namespace game {

// One tracked ink global: its name and its value as text (decimal digits for integers, «True» or
// «False» for booleans).
class StoryVariable {
 public:
  StoryVariable() = default;
  StoryVariable(std::string name, std::string value)
      : variableName(std::move(name)), variableValue(std::move(value)) {}

  const std::string& VariableName() const { return variableName; }
  const std::string& VariableValue() const { return variableValue; }

  // Sets the name only while it is still empty.
  void SetVariableName(std::string_view name);
  // Sets the value unless the name begins with "_" (such a variable never takes a value).
  void UpdateValue(std::string_view value);
  void LoadVariableData(std::string_view name, std::string_view value);

  bool operator==(const StoryVariable&) const = default;

 private:
  std::string variableName;
  std::string variableValue;
};

}  // namespace game
