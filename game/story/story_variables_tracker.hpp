#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/types/chapter_variables.hpp"
#include "game/core/types/story_variable.hpp"

namespace ink {
class Story;
class Value;
}  // namespace ink

namespace game {

// Keeps the text copy of the running chapter's tracked ink globals: seeds them at chapter start
// from the previous chapter, restores them on resume, and follows every change ink makes.
class StoryVariablesTracker {
 public:
  // Names of the variables asset that the game tracks (those holding "_"), trimmed.
  static std::vector<std::string> TrackedNames(std::string_view variablesAsset);
  // Every name of the variables asset, trimmed (one empty piece dropped).
  static std::vector<std::string> AllNames(std::string_view variablesAsset);
  // ink's value in the text form kept by a StoryVariable («True»/«False» for booleans).
  static std::string ValueText(const ink::Value& value);
  static std::optional<bool> ParseBoolean(std::string_view text);
  static std::optional<int> ParseInteger(std::string_view text);

  // Chapter start: `names` from TrackedNames. Seeds the values (ink's own in the first chapter,
  // the previous chapter's otherwise), writes them into ink and observes every name.
  void StartChapter(ink::Story& story, const std::vector<std::string>& names,
                    ChapterVariablesList& chapters, int chapterIndex, std::string chapterName);
  // Resume: `names` from AllNames. Takes the saved entry of the chapter; writes nothing into ink.
  void ResumeChapter(ink::Story& story, const std::vector<std::string>& names,
                     ChapterVariablesList& chapters, int chapterIndex, std::string chapterName);
  // The observer of every tracked ink variable.
  void UpdateStoryVariables(const std::string& name, const ink::Value& value);

  const std::vector<StoryVariable>& CurrentStoryVariables() const { return currentStoryVariables; }

 private:
  void Observe(ink::Story& story, const std::vector<std::string>& names);
  void Publish();

  std::vector<StoryVariable> currentStoryVariables;
  ChapterVariablesList* chapters = nullptr;
  int chapterIndex = 0;
  std::string chapterName;
};

}  // namespace game
