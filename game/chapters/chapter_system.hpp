#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/chapters/current_chapter_state_data.hpp"
#include "game/chapters/saved_slot_state.hpp"
#include "game/core/types/chapter_container_preset.hpp"
#include "game/core/types/chapter_variables.hpp"
#include "game/core/types/save_variables_struct.hpp"
#include "game/core/types/story_mode.hpp"
#include "game/core/types/story_variable.hpp"

namespace game {

class StoryManager;

// The bookkeeping of the campaign: the chapter definitions, the current and the furthest opened
// chapter, the current story mode, the position inside the current chapter (the ink state), the
// staged scene to restore on resume and the per-chapter story variables. Turns a chapter
// selection into a start request for the story driver, a resume into a resume request, and the
// end of a chapter or of an ending into the opening of the next chapter. Process-wide; main
// thread only.
class ChapterSystem {
 public:
  // Once per process: subscribes to SaveGameDataAction and loads every chapter preset from
  // "Chapters/" under the resources folder, in chapter order.
  static void Initialize();
  static bool IsInitialized();

  // Writing a new mode publishes StoryModeChangeAction; entering Ending also clears
  // IsSaveExists. Writing the current mode does nothing.
  static StoryMode CurrentStoryMode();
  static void SetCurrentStoryMode(StoryMode mode);

  static int CurrentChapterIndex();
  static void SetCurrentChapterIndex(int index);
  static int LastOpenedChapterIndex();
  static void SetLastOpenedChapterIndex(int index);
  static const CurrentChapterStateData& CurrentChapterState();
  static void SetCurrentChapterState(CurrentChapterStateData state);
  static const std::vector<SavedSlotState>& CurrentSlotsState();
  static void SetCurrentSlotsState(std::vector<SavedSlotState> slots);
  static const std::string& CurrentBackgroundTag();
  static void SetCurrentBackgroundTag(std::string tag);
  static const std::vector<ChapterContainerPreset>& ChapterPresetsList();
  // The preset at `index`, or null outside the list.
  static const ChapterContainerPreset* ChapterPresetAt(int index);
  // The chapter a resume would continue, or null.
  static const ChapterContainerPreset* ChapterToResume();
  static bool IsSaveExists();
  static bool IsNewChapter();

  // The story driver registers itself here when it is created (null when it goes away).
  static StoryManager* GetStoryManager();
  static void SetStoryManager(StoryManager* storyManager);

  // Hand-overs before a save: the story driver's ink state, the backgrounds' tag, the stage.
  static void SaveCurrentStoryState(int currentStoryIndex, std::string currentStateInStory);
  static void SaveBackgroundState(std::string backgroundTag);
  static void SaveCharactersState(std::vector<SavedSlotState> slotState);

  // End of the launch load: works out whether a resumable save exists.
  static void LoadData();
  // Start or restart of a chapter (selection panel, next chapter, restart of an ending). Picking
  // an already opened chapter drops the messenger, blog and story-variable progress of that
  // chapter and every later one and makes it the furthest opened chapter.
  static void OnChapterSelect(int chapterIndex);
  // Game state := Game, then asks the story driver to resume the saved chapter.
  static void ResumeChapter();
  // The story driver's chapter end: moves the progress one chapter on when the chapter just
  // finished is the furthest opened one.
  static void OpenNextChapter();
  // The story driver's ending completion: back to the furthest chapter, nothing resumable.
  static void EndingComplete();

  // Story variables, per started chapter.
  static std::vector<ChapterVariables> ChapterVariablesList();
  // The list itself, for the story driver's variables tracker.
  static game::ChapterVariablesList& ChapterVariablesEntries();
  static void UpdateChapterVariablesList(std::string_view chapterName,
                                         std::vector<game::StoryVariable> variables);
  static void RemoveChapterVariables(int chapterIndex);
  static void LoadChapterVariables(const std::vector<SaveChapterVariableStruct>& saved);
  static std::optional<game::StoryVariable> GetChapterVariableData(std::string_view tag);
  // The variables of the current chapter's entry.
  static std::vector<game::StoryVariable> StoryVariable();

  // Where replaying a chapter trims the messenger's and the blog's data of that chapter and the
  // later ones; the messenger and the blog install these when they start.
  using ChapterTrim = std::function<void(int chapterIndex)>;
  static void SetRemoveMessengerDataAfterChapter(ChapterTrim trim);
  // Told the index of each newly opened chapter (analytics installs it).
  static void SetNewChapterReport(std::function<void(int chapterIndex)> report);
  static void SetRemoveBlogPublicationsBeforeChapter(ChapterTrim trim);

  // Makes the chapter keys and the story mode part of the game's save (before
  // MainManager::Initialize): written first, read at launch and at the first chapter opening.
  static void RegisterSaveParticipant();

  // Back to the state at process start, subscription included; the trim hooks stay (test
  // fixtures).
  static void ResetForTests();

 private:
  static void OnSaveGameData();
};

}  // namespace game
