/*
 * Plain structs that nest as a list of chapters, each with a list of name and value pairs, and
 * serve as the step between the live variable classes and JSON.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace game {

// Declared rather than included because chapter_variables.hpp includes this header. References to
// vectors of these types need no full definition here.
class ChapterVariables;
class StoryVariable;

// The saved form of the story variables (store key "CSCVL").
struct SaveVariableStruct {
  std::string variableName;
  std::string variableValue;

  bool operator==(const SaveVariableStruct&) const = default;
};

struct SaveChapterVariableStruct {
  int chapterIndex = 0;
  std::string chapterName;
  std::vector<SaveVariableStruct> variablesStructList;

  // Fills variablesStructList from the argument, replacing its contents. The index and name are
  // left for the caller to set.
  void GetVariables(const std::vector<StoryVariable>& variables);
  bool operator==(const SaveChapterVariableStruct&) const = default;
};

struct SaveVariablesStruct {
  std::vector<SaveChapterVariableStruct> ChapterVariablesList;

  void LoadChapterVariablesList(const std::vector<ChapterVariables>& chapters);
  bool operator==(const SaveVariablesStruct&) const = default;
};

// JSON by field name. Reading tolerates missing fields (they keep their defaults).
void to_json(nlohmann::json& json, const SaveVariableStruct& value);
void from_json(const nlohmann::json& json, SaveVariableStruct& value);
void to_json(nlohmann::json& json, const SaveChapterVariableStruct& value);
void from_json(const nlohmann::json& json, SaveChapterVariableStruct& value);
void to_json(nlohmann::json& json, const SaveVariablesStruct& value);
void from_json(const nlohmann::json& json, SaveVariablesStruct& value);

}  // namespace game
