#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/save_system.hpp"
#include "game/core/types/save_variables_struct.hpp"

namespace game {
namespace {

void SaveChapterKeys(SaveWriter& writer) {
  writer.Save(SaveKeys::CurrentStoryMode, ChapterSystem::CurrentStoryMode());
  writer.Save(SaveKeys::ChapterSaveCurrentStateInStory, ChapterSystem::CurrentChapterState());
  writer.Save(SaveKeys::ChapterSaveCurrentBackground, ChapterSystem::CurrentBackgroundTag());
  writer.Save(SaveKeys::ChapterSaveCurrentSlotsState, ChapterSystem::CurrentSlotsState());
  writer.Save(SaveKeys::ChapterSaveCurrentChapterIndex, ChapterSystem::CurrentChapterIndex());
  writer.Save(SaveKeys::ChapterSaveLastOpenedChapterIndex, ChapterSystem::LastOpenedChapterIndex());
  SaveVariablesStruct variables;
  variables.LoadChapterVariablesList(ChapterSystem::ChapterVariablesEntries().Entries());
  writer.Save(SaveKeys::ChapterSaveChapterVariablesList, variables);
}

// The saved story mode is its number; a number no mode has leaves the mode as it is.
void LoadStoryMode(const engine::SaveStore& store) {
  const std::optional<nlohmann::json> saved = store.LoadJson(SaveKeys::CurrentStoryMode);
  std::optional<StoryMode> mode;
  if (saved && saved->is_number_integer()) mode = StoryModeFromNumber(saved->get<std::int64_t>());
  if (!mode) {
    engine::Log::Error(engine::LogCategory::Save, "Save System: the saved story mode " +
                                                      (saved ? saved->dump() : std::string()) +
                                                      " is not a story mode; it is ignored");
    return;
  }
  ChapterSystem::SetCurrentStoryMode(*mode);
}

// At launch: the chapter indexes, the chapter state and the story mode.
void LaunchLoadChapterKeys(const engine::SaveStore& store) {
  ChapterSystem::Initialize();
  // Indexes by their meaning: the last opened chapter is one of the campaign's, or one past
  // the last once that has ended; the current one is not past the last opened one.
  // Without the presets (tests, tools) only the sign and the record's limit are known.
  const int chapterCount = static_cast<int>(ChapterSystem::ChapterPresetsList().size());
  const int highest = chapterCount > 0 ? chapterCount : SaveKeys::MaxSavedChapterIndex;
  const int lastOpened =
      store.LoadInRange<int>(SaveKeys::ChapterSaveLastOpenedChapterIndex, 0, 0, highest);
  ChapterSystem::SetLastOpenedChapterIndex(lastOpened);
  ChapterSystem::SetCurrentChapterIndex(
      store.LoadInRange<int>(SaveKeys::ChapterSaveCurrentChapterIndex, 0, 0, lastOpened));
  ChapterSystem::SetCurrentChapterState(store.Load<CurrentChapterStateData>(
      SaveKeys::ChapterSaveCurrentStateInStory, CurrentChapterStateData{}));
  if (store.Exists(SaveKeys::CurrentStoryMode)) LoadStoryMode(store);
  ChapterSystem::LoadData();
}

// At the first chapter opening: the story variables, the background and the character slots.
void LoadChapterKeys(engine::SaveStore& store) {
  if (store.Exists(SaveKeys::ChapterSaveChapterVariablesList)) {
    const auto saved = store.Load<SaveVariablesStruct>(SaveKeys::ChapterSaveChapterVariablesList,
                                                       SaveVariablesStruct{});
    ChapterSystem::LoadChapterVariables(saved.ChapterVariablesList);
  }
  if (store.Exists(SaveKeys::ChapterSaveCurrentBackground))
    ChapterSystem::SetCurrentBackgroundTag(
        store.Load<std::string>(SaveKeys::ChapterSaveCurrentBackground, ""));
  if (store.Exists(SaveKeys::ChapterSaveCurrentSlotsState))
    ChapterSystem::SetCurrentSlotsState(
        store.Load<std::vector<SavedSlotState>>(SaveKeys::ChapterSaveCurrentSlotsState, {}));
}

}  // namespace

void ChapterSystem::RegisterSaveParticipant() {
  SaveSystem::SetParticipant(SaveSystem::Participant::Chapters,
                             {&SaveChapterKeys, &LoadChapterKeys, &LaunchLoadChapterKeys});
  SaveSystem::SetStoryModeSource(&ChapterSystem::CurrentStoryMode);
}

}  // namespace game
