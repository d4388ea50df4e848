/*
 * Keeps the story variables of the started chapters and converts them to and from plain structs
 * that are saved as JSON. On the way out, ToSave passes the entries to LoadChapterVariablesList,
 * which copies each chapter's variables through GetVariables for to_json to write. On the way
 * back, from_json rebuilds the structs and LoadChapterVariables turns them into entries again.
 * Updates find an entry by chapter name, while lookups and removal go by chapter index, so an
 * entry needs both to be right.
 */
#include "game/core/types/chapter_variables.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/save/checked_number.hpp"
#include "game/core/save_keys.hpp"

namespace game {

void ChapterVariables::InitializeChapterVariablesList(int index, std::string name,
                                                      std::vector<StoryVariable> variables) {
  chapterIndex = index;
  chapterName = std::move(name);
  storyVariablesList = std::move(variables);
}

// Appends to storyVariablesList without clearing it, so it expects a fresh object. On a filled one
// the old variables would stay in front, and FindVariable would keep returning their values.
void ChapterVariables::LoadChapterVariables(int index, std::string name,
                                            const std::vector<SaveVariableStruct>& saved) {
  chapterIndex = index;
  chapterName = std::move(name);
  for (const SaveVariableStruct& variable : saved) {
    storyVariablesList.emplace_back(variable.variableName, variable.variableValue);
  }
}

void ChapterVariables::UpdateVariables(std::vector<StoryVariable> variables) {
  storyVariablesList = std::move(variables);
}

// The match is exact and the first of several equal names wins. The pointer refers into
// storyVariablesList, so it must not be kept across UpdateVariables or the life of this object.
const StoryVariable* ChapterVariables::FindVariable(std::string_view name) const {
  for (const StoryVariable& variable : storyVariablesList) {
    if (variable.VariableName() == name) return &variable;
  }
  return nullptr;
}

void ChapterVariablesList::UpdateChapterVariablesList(int currentChapterIndex,
                                                      std::string_view chapterName,
                                                      std::vector<StoryVariable> variables) {
  for (ChapterVariables& entry : entries) {
    // Only the variables of a matching entry change. If the name is stored under index 2 and the
    // call passes 3, the entry keeps index 2.
    if (entry.ChapterName() == chapterName) {
      entry.UpdateVariables(std::move(variables));
      return;
    }
  }
  ChapterVariables entry;
  entry.InitializeChapterVariablesList(currentChapterIndex, std::string(chapterName),
                                       std::move(variables));
  entries.push_back(std::move(entry));
}

void ChapterVariablesList::RemoveChapterVariables(int chapterIndex) {
  // Zero and negative indexes empty the list whatever index the entries hold.
  if (chapterIndex <= 0) {
    entries.clear();
    return;
  }
  // With entries 0, 1, 2 and 3 and chapterIndex 2, the entries 2 and 3 go, while 0 and 1 stay in
  // their order.
  std::erase_if(entries, [chapterIndex](const ChapterVariables& entry) {
    return entry.ChapterIndex() >= chapterIndex;
  });
}

void ChapterVariablesList::LoadChapterVariables(
    const std::vector<SaveChapterVariableStruct>& saved) {
  // Existing entries are kept and the saved ones go behind them. Because index lookups take the
  // first match, a load meant to replace the state needs Clear() first.
  for (const SaveChapterVariableStruct& chapter : saved) {
    ChapterVariables entry;
    entry.LoadChapterVariables(chapter.chapterIndex, chapter.chapterName,
                               chapter.variablesStructList);
    entries.push_back(std::move(entry));
  }
}

std::optional<StoryVariable> ChapterVariablesList::GetChapterVariableData(
    int currentChapterIndex, std::string_view tag) const {
  auto entry = std::find_if(entries.begin(), entries.end(), [&](const ChapterVariables& e) {
    return e.ChapterIndex() == currentChapterIndex;
  });
  if (entry == entries.end()) return std::nullopt;
  const StoryVariable* variable = entry->FindVariable(tag);
  if (!variable) return std::nullopt;
  // Returns a copy, so the result outlives later changes to the list. An unknown chapter and an
  // unknown tag both give nullopt, and a second entry with the same index is not searched.
  return *variable;
}

std::vector<StoryVariable> ChapterVariablesList::VariablesOfChapter(int currentChapterIndex) const {
  for (const ChapterVariables& entry : entries) {
    if (entry.ChapterIndex() == currentChapterIndex) return entry.StoryVariablesList();
  }
  return {};
}

SaveVariablesStruct ChapterVariablesList::ToSave() const {
  SaveVariablesStruct saved;
  saved.LoadChapterVariablesList(entries);
  return saved;
}

void SaveChapterVariableStruct::GetVariables(const std::vector<StoryVariable>& variables) {
  variablesStructList.clear();
  for (const StoryVariable& variable : variables) {
    variablesStructList.push_back({variable.VariableName(), variable.VariableValue()});
  }
}

void SaveVariablesStruct::LoadChapterVariablesList(const std::vector<ChapterVariables>& chapters) {
  // Inside this struct the name means the member vector, not the class ChapterVariablesList.
  ChapterVariablesList.clear();
  for (const ChapterVariables& chapter : chapters) {
    SaveChapterVariableStruct saved;
    saved.chapterIndex = chapter.ChapterIndex();
    saved.chapterName = chapter.ChapterName();
    saved.GetVariables(chapter.StoryVariablesList());
    ChapterVariablesList.push_back(std::move(saved));
  }
}

void to_json(nlohmann::json& json, const SaveVariableStruct& value) {
  json = {{"variableName", value.variableName}, {"variableValue", value.variableValue}};
}
void from_json(const nlohmann::json& json, SaveVariableStruct& value) {
  // value() supplies the default only for a missing key. A key holding another type, such as a
  // number, throws a type error, and so does a json that is not an object.
  value.variableName = json.value("variableName", std::string());
  value.variableValue = json.value("variableValue", std::string());
}
void to_json(nlohmann::json& json, const SaveChapterVariableStruct& value) {
  json = {{"chapterIndex", value.chapterIndex},
          {"chapterName", value.chapterName},
          {"variablesStructList", value.variablesStructList}};
}
void from_json(const nlohmann::json& json, SaveChapterVariableStruct& value) {
  // A missing key gives 0 directly. A present one goes through CheckedNumber with the bounds 0 and
  // MaxSavedChapterIndex.
  value.chapterIndex =
      json.contains("chapterIndex")
          ? engine::CheckedNumber<int>(json["chapterIndex"], 0, SaveKeys::MaxSavedChapterIndex)
          : 0;
  value.chapterName = json.value("chapterName", std::string());
  value.variablesStructList = json.value("variablesStructList", std::vector<SaveVariableStruct>());
}
void to_json(nlohmann::json& json, const SaveVariablesStruct& value) {
  json = {{"ChapterVariablesList", value.ChapterVariablesList}};
}
void from_json(const nlohmann::json& json, SaveVariablesStruct& value) {
  value.ChapterVariablesList =
      json.value("ChapterVariablesList", std::vector<SaveChapterVariableStruct>());
}

}  // namespace game
