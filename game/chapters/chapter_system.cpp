/*
 * Keeps the campaign's progress in one per-process State and announces changes through the
 * publisher. At launch the presets are loaded first, then the saved values are set, and LoadData
 * decides last whether they can be resumed. From there OnChapterSelect or ResumeChapter asks for a
 * story to start, and OpenNextChapter or EndingComplete clears the position when it is over.
 * During play the Save... hand-overs only store values; OnSaveGameData turns the stored position
 * into a resumable one.
 */
#include "game/chapters/chapter_system.hpp"

#include "engine/log/log.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/process_state.hpp"

namespace game {
namespace {

struct State {
  bool isInitialized = false;
  StoryMode currentStoryMode = StoryMode::None;
  // Kept apart from chapterToResume: entering Ending clears this flag and leaves the index in
  // place.
  bool isSaveExists = false;
  // The position last handed over, with its own chapter index, which can differ from
  // currentChapterIndex until TakeResumableSave copies it across.
  CurrentChapterStateData currentChapterState;
  std::vector<SavedSlotState> currentSlotsState;
  std::string currentBackgroundTag;
  int currentChapterIndex = 0;
  // Can be one past the last preset once the final chapter has been finished, so it needs a range
  // check before it is used as a list index.
  int lastOpenedChapterIndex = 0;
  // Qualified with game:: because ChapterSystem has a member function of the same name, as it has
  // for StoryVariable.
  game::ChapterVariablesList chapterVariablesList;
  std::vector<ChapterContainerPreset> chapterPresetsList;
  std::optional<int> chapterToResume;
  // Not owned; it is only stored and handed back here.
  StoryManager* storyManager = nullptr;
  bool isNewChapter = false;
};

State& S() { return ProcessState::Current().Get<State>(); }

// Held outside State so that ResetForTests, which replaces State whole, leaves the installed hooks
// in place.
struct ChapterHooks {
  ChapterSystem::ChapterTrim removeMessengerDataAfterChapter;
  ChapterSystem::ChapterTrim removeBlogPublicationsBeforeChapter;
  std::function<void(int chapterIndex)> newChapterReport;
};

ChapterHooks& Hooks() { return ProcessState::Current().Get<ChapterHooks>(); }

// Chapter 0 with an empty ink state counts as nothing played, while a later chapter counts even
// with an empty one: index 2 and no state is progress.
bool HasProgress(const CurrentChapterStateData& state) {
  return state.CurrentChapterIndex != 0 || !state.CurrentStateInChapter.empty();
}

// The saved chapter becomes the one to resume. A saved index outside the chapter list (a
// damaged save, or presets removed since) leaves nothing resumable rather than a resume into
// a chapter that does not exist.
void TakeResumableSave() {
  State& s = S();
  const int index = s.currentChapterState.CurrentChapterIndex;
  if (!ChapterSystem::ChapterPresetAt(index)) {
    engine::Log::Error("Chapter System: the saved chapter index " + std::to_string(index) +
                       " has no chapter preset; there is nothing to resume");
    s.isSaveExists = false;
    s.chapterToResume.reset();
    return;
  }
  s.isSaveExists = true;
  // The index stored with the ink state wins over the current index loaded under its own save key,
  // so the chapter and the position inside it belong together.
  s.currentChapterIndex = index;
  s.chapterToResume = index;
}

}  // namespace

void ChapterSystem::Initialize() {
  State& s = S();
  // A second call must not get past this point, or the save handler would be subscribed twice.
  if (s.isInitialized) return;
  PublisherSubscriber::AddSubscriber<SaveGameDataAction>(Handler(&ChapterSystem::OnSaveGameData),
                                                         true);
  s.chapterPresetsList = ChapterContainerPreset::LoadAll(GameServices::ResourcesRoot());
  s.isInitialized = true;
}

bool ChapterSystem::IsInitialized() { return S().isInitialized; }

StoryMode ChapterSystem::CurrentStoryMode() { return S().currentStoryMode; }

void ChapterSystem::SetCurrentStoryMode(StoryMode mode) {
  State& s = S();
  if (s.currentStoryMode == mode) return;
  // Leaving Ending does not set the flag again; that takes a later LoadData or OnSaveGameData.
  if (mode == StoryMode::Ending) s.isSaveExists = false;
  // Stored before publishing, so a handler that reads CurrentStoryMode sees the new mode, and one
  // that sets the same mode again returns early instead of recursing.
  s.currentStoryMode = mode;
  PublisherSubscriber::Publish(StoryModeChangeAction{mode});
}

int ChapterSystem::CurrentChapterIndex() { return S().currentChapterIndex; }
void ChapterSystem::SetCurrentChapterIndex(int index) { S().currentChapterIndex = index; }
int ChapterSystem::LastOpenedChapterIndex() { return S().lastOpenedChapterIndex; }
void ChapterSystem::SetLastOpenedChapterIndex(int index) { S().lastOpenedChapterIndex = index; }
const CurrentChapterStateData& ChapterSystem::CurrentChapterState() {
  return S().currentChapterState;
}
void ChapterSystem::SetCurrentChapterState(CurrentChapterStateData state) {
  S().currentChapterState = std::move(state);
}
const std::vector<SavedSlotState>& ChapterSystem::CurrentSlotsState() {
  return S().currentSlotsState;
}
void ChapterSystem::SetCurrentSlotsState(std::vector<SavedSlotState> slots) {
  S().currentSlotsState = std::move(slots);
}
const std::string& ChapterSystem::CurrentBackgroundTag() { return S().currentBackgroundTag; }
void ChapterSystem::SetCurrentBackgroundTag(std::string tag) {
  S().currentBackgroundTag = std::move(tag);
}
const std::vector<ChapterContainerPreset>& ChapterSystem::ChapterPresetsList() {
  return S().chapterPresetsList;
}

// The pointer leads into the preset list, so it is good only until that list is replaced. With 3
// presets, indexes 0 to 2 give a preset, and 3 or -1 gives null.
const ChapterContainerPreset* ChapterSystem::ChapterPresetAt(int index) {
  const auto& presets = S().chapterPresetsList;
  if (index < 0 || static_cast<size_t>(index) >= presets.size()) return nullptr;
  return &presets[static_cast<size_t>(index)];
}

const ChapterContainerPreset* ChapterSystem::ChapterToResume() {
  return S().chapterToResume ? ChapterPresetAt(*S().chapterToResume) : nullptr;
}

bool ChapterSystem::IsSaveExists() { return S().isSaveExists; }
bool ChapterSystem::IsNewChapter() { return S().isNewChapter; }
StoryManager* ChapterSystem::GetStoryManager() { return S().storyManager; }
void ChapterSystem::SetStoryManager(StoryManager* storyManager) { S().storyManager = storyManager; }

// Replaces the chapter index and the ink state together. The current chapter and the resumable
// mark stay as they are until the next save.
void ChapterSystem::SaveCurrentStoryState(int currentStoryIndex, std::string currentStateInStory) {
  S().currentChapterState =
      CurrentChapterStateData{currentStoryIndex, std::move(currentStateInStory)};
}

void ChapterSystem::SaveBackgroundState(std::string backgroundTag) {
  S().currentBackgroundTag = std::move(backgroundTag);
}

void ChapterSystem::SaveCharactersState(std::vector<SavedSlotState> slotState) {
  S().currentSlotsState = std::move(slotState);
}

// Has to run after the saved story mode and chapter state are set, since both decide the result.
void ChapterSystem::LoadData() {
  State& s = S();
  // A chapter that never set a mode is played in person, and resumes so; only a told ending does
  // not.
  const bool resumableMode = s.currentStoryMode != StoryMode::Ending;
  if (HasProgress(s.currentChapterState) && resumableMode) {
    TakeResumableSave();
  } else {
    s.isSaveExists = false;
  }
}

// Works from the position handed over so far, so the story driver's SaveCurrentStoryState has to
// come before this handler runs.
void ChapterSystem::OnSaveGameData() {
  State& s = S();
  if (HasProgress(s.currentChapterState)) {
    TakeResumableSave();
  } else {
    s.isSaveExists = false;
  }
}

void ChapterSystem::OnChapterSelect(int chapterIndex) {
  State& s = S();
  const ChapterContainerPreset* preset = ChapterPresetAt(chapterIndex);
  if (!preset) {
    engine::Log::Error("Chapter System: there is no chapter with index " +
                       std::to_string(chapterIndex) + " (" +
                       std::to_string(s.chapterPresetsList.size()) + " chapters)");
    return;
  }
  s.isNewChapter = false;
  // Set before the mode change and the trims below, so whatever they call already sees the
  // selected chapter as current.
  s.currentChapterIndex = chapterIndex;
  // Equality counts as a replay too: restarting the furthest chapter also drops its data. With 4
  // as the furthest chapter, picking 2 trims from 2 on and makes 2 the furthest, so finishing it
  // opens 3 again.
  if (s.lastOpenedChapterIndex >= chapterIndex) {
    SetCurrentStoryMode(StoryMode::None);
    if (Hooks().removeMessengerDataAfterChapter)
      Hooks().removeMessengerDataAfterChapter(chapterIndex);
    if (Hooks().removeBlogPublicationsBeforeChapter)
      Hooks().removeBlogPublicationsBeforeChapter(chapterIndex);
    RemoveChapterVariables(chapterIndex);
    s.lastOpenedChapterIndex = chapterIndex;
  }
  // Published after the trims, so a handler looking at messenger or blog data finds only what
  // survived them.
  PublisherSubscriber::Publish<CheckIfSystemRequiresAPathAction>();
  // A copy: a handler may reload the presets while the record is delivered.
  PublisherSubscriber::Publish(StartStoryAction{chapterIndex, *preset});
}

void ChapterSystem::ResumeChapter() {
  State& s = S();
  const ChapterContainerPreset* preset = ChapterToResume();
  if (!preset) {
    engine::Log::Error("Chapter System: there is no saved chapter to resume");
    return;
  }
  GameStateSystem::SetCurrentState(GameState::Game);
  // The index and the preset agree because TakeResumableSave sets the current and the resumable
  // index to the same value.
  PublisherSubscriber::Publish(ResumeStoryAction{s.currentChapterIndex, *preset});
  // The marks are not saved: lit again from the unread chats and comments the save holds.
  PublisherSubscriber::Publish<CheckIfSystemRequiresAPathAction>();
}

// Meant for one call per finished chapter: afterwards both indexes are equal again, so a second
// call would move on another chapter.
void ChapterSystem::OpenNextChapter() {
  State& s = S();
  if (s.currentStoryMode == StoryMode::Ending) return;
  // Finishing a chapter other than the furthest opened one changes nothing.
  if (s.currentChapterIndex != s.lastOpenedChapterIndex) return;
  // Not limited to the preset list: with 3 chapters, finishing index 2 gives 3, for which
  // ChapterPresetAt returns null. The launch load accepts that value as well.
  s.lastOpenedChapterIndex = s.currentChapterIndex + 1;
  s.currentChapterIndex = s.lastOpenedChapterIndex;
  s.currentChapterState = CurrentChapterStateData{};
  s.chapterToResume.reset();
  s.isNewChapter = true;
  s.isSaveExists = false;
  // Called last, so the report sees the finished move.
  if (Hooks().newChapterReport) Hooks().newChapterReport(s.lastOpenedChapterIndex);
}

// Unlike OpenNextChapter, it leaves the furthest index alone and sends no new-chapter report.
void ChapterSystem::EndingComplete() {
  State& s = S();
  s.currentChapterIndex = s.lastOpenedChapterIndex;
  s.currentChapterState = CurrentChapterStateData{};
  s.chapterToResume.reset();
  s.isNewChapter = true;
  s.isSaveExists = false;
}

// Returns a copy, so changes to it do not reach the saved list; ChapterVariablesEntries gives the
// live one.
std::vector<ChapterVariables> ChapterSystem::ChapterVariablesList() {
  return S().chapterVariablesList.Entries();
}
game::ChapterVariablesList& ChapterSystem::ChapterVariablesEntries() {
  return S().chapterVariablesList;
}

// Files the variables under the current chapter index, so that index must already be right.
// GetChapterVariableData and StoryVariable look them up by the same index.
void ChapterSystem::UpdateChapterVariablesList(std::string_view chapterName,
                                               std::vector<game::StoryVariable> variables) {
  S().chapterVariablesList.UpdateChapterVariablesList(S().currentChapterIndex, chapterName,
                                                      std::move(variables));
}

void ChapterSystem::RemoveChapterVariables(int chapterIndex) {
  S().chapterVariablesList.RemoveChapterVariables(chapterIndex);
}

void ChapterSystem::LoadChapterVariables(const std::vector<SaveChapterVariableStruct>& saved) {
  S().chapterVariablesList.LoadChapterVariables(saved);
}

std::optional<game::StoryVariable> ChapterSystem::GetChapterVariableData(std::string_view tag) {
  return S().chapterVariablesList.GetChapterVariableData(S().currentChapterIndex, tag);
}

std::vector<game::StoryVariable> ChapterSystem::StoryVariable() {
  return S().chapterVariablesList.VariablesOfChapter(S().currentChapterIndex);
}

void ChapterSystem::SetRemoveMessengerDataAfterChapter(ChapterTrim trim) {
  Hooks().removeMessengerDataAfterChapter = std::move(trim);
}

void ChapterSystem::SetRemoveBlogPublicationsBeforeChapter(ChapterTrim trim) {
  Hooks().removeBlogPublicationsBeforeChapter = std::move(trim);
}

void ChapterSystem::SetNewChapterReport(std::function<void(int chapterIndex)> report) {
  Hooks().newChapterReport = std::move(report);
}

void ChapterSystem::ResetForTests() {
  // Unsubscribes before State is replaced, because isInitialized is lost with it and the next
  // Initialize would add a second subscription.
  if (S().isInitialized)
    PublisherSubscriber::RemoveSubscriber<SaveGameDataAction>(
        Handler(&ChapterSystem::OnSaveGameData));
  S() = State{};
}

}  // namespace game
