#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/types/save_variables_struct.hpp"
#include "game/core/types/story_variable.hpp"

namespace game {

// The tracked variables of one started chapter.
class ChapterVariables {
 public:
  void InitializeChapterVariablesList(int index, std::string name,
                                      std::vector<StoryVariable> variables);
  void LoadChapterVariables(int index, std::string name,
                            const std::vector<SaveVariableStruct>& saved);
  void UpdateVariables(std::vector<StoryVariable> variables);

  int ChapterIndex() const { return chapterIndex; }
  const std::string& ChapterName() const { return chapterName; }
  const std::vector<StoryVariable>& StoryVariablesList() const { return storyVariablesList; }
  // The variable of that name, if the chapter has one.
  const StoryVariable* FindVariable(std::string_view name) const;

 private:
  int chapterIndex = 0;
  std::string chapterName;
  std::vector<StoryVariable> storyVariablesList;
};

// One entry per chapter started, in the order the chapters were first started; the chapter
// system holds one of these and hands its variable operations to it.
class ChapterVariablesList {
 public:
  const std::vector<ChapterVariables>& Entries() const { return entries; }

  // Replaces the list of the entry with this chapter name, or appends a new entry.
  void UpdateChapterVariablesList(int currentChapterIndex, std::string_view chapterName,
                                  std::vector<StoryVariable> variables);
  // Removes the entries of this chapter index and every later one (everything for index 0).
  void RemoveChapterVariables(int chapterIndex);
  // Appends one entry per saved chapter, in order.
  void LoadChapterVariables(const std::vector<SaveChapterVariableStruct>& saved);
  // The variable `tag` of the first entry of the current chapter index.
  std::optional<StoryVariable> GetChapterVariableData(int currentChapterIndex,
                                                      std::string_view tag) const;
  // The variables of the first entry of the current chapter index (empty without one).
  std::vector<StoryVariable> VariablesOfChapter(int currentChapterIndex) const;
  SaveVariablesStruct ToSave() const;
  void Clear() { entries.clear(); }

 private:
  std::vector<ChapterVariables> entries;
};

}  // namespace game
