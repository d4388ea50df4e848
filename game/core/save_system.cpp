#include "game/core/save_system.hpp"

#include <array>
#include <cstdint>
#include <optional>

#include "engine/log/log.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/sound_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/offline_system.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/saved_document_check.hpp"
#include "game/story/save_variables_struct.hpp"

namespace game {
namespace {

constexpr size_t ParticipantCount = 7;

struct State {
  bool isFirstLoadBeforePlay = true;
  bool checkpointRequested = false;
  std::size_t checkpointsWritten = 0;
  std::vector<std::string> lastSavedKeys;
};

State& S() {
  static State state;
  return state;
}

std::array<SaveSystem::ParticipantSteps, ParticipantCount>& Participants() {
  static std::array<SaveSystem::ParticipantSteps, ParticipantCount> participants;
  return participants;
}

SaveSystem::ParticipantSteps& StepsOf(SaveSystem::Participant participant) {
  return Participants()[static_cast<size_t>(participant)];
}

void SaveParticipant(SaveSystem::Participant participant, SaveWriter& writer) {
  if (const auto& save = StepsOf(participant).Save) save(writer);
}

void LoadParticipant(SaveSystem::Participant participant, engine::SaveStore& store) {
  if (const auto& load = StepsOf(participant).Load) load(store);
}

// The saved story mode is its number; a number no mode has leaves the mode as it is.
void LoadStoryMode(const engine::SaveStore& store) {
  const std::optional<nlohmann::json> saved = store.LoadJson(SaveKeys::CurrentStoryMode);
  std::optional<StoryMode> mode;
  if (saved && saved->is_number_integer()) mode = StoryModeFromNumber(saved->get<std::int64_t>());
  if (!mode) {
    engine::Log::Error("Save System: the saved story mode " + (saved ? saved->dump() : std::string()) +
                       " is not a story mode; it is ignored");
    return;
  }
  ChapterSystem::SetCurrentStoryMode(*mode);
}

PlaySoundAction DefaultTrack() { return PlaySoundAction{"main_theme", "true", "100"}; }

}  // namespace

void SaveSystem::SetParticipant(Participant participant, ParticipantSteps steps) {
  StepsOf(participant) = std::move(steps);
}

void SaveSystem::SaveGameState() {
  State& s = S();
  const GameState state = GameStateSystem::CurrentState();
  if (state == GameState::Menu || state == GameState::PreGame) return;

  engine::SaveStore& store = GameServices::Store();
  s.lastSavedKeys.clear();
  SaveWriter writer(store, s.lastSavedKeys);
  const engine::SaveStore::Batch batch(store);

  writer.Save(SaveKeys::CurrentStoryMode, ChapterSystem::CurrentStoryMode());
  writer.Save(SaveKeys::ChapterSaveCurrentStateInStory, ChapterSystem::CurrentChapterState());
  writer.Save(SaveKeys::ChapterSaveCurrentBackground, ChapterSystem::CurrentBackgroundTag());
  writer.Save(SaveKeys::ChapterSaveCurrentSlotsState, ChapterSystem::CurrentSlotsState());
  writer.Save(SaveKeys::ChapterSaveCurrentChapterIndex, ChapterSystem::CurrentChapterIndex());
  writer.Save(SaveKeys::ChapterSaveLastOpenedChapterIndex, ChapterSystem::LastOpenedChapterIndex());
  SaveVariablesStruct variables;
  variables.LoadChapterVariablesList(ChapterSystem::ChapterVariablesEntries().Entries());
  writer.Save(SaveKeys::ChapterSaveChapterVariablesList, variables);
  SaveParticipant(Participant::StoryLog, writer);
  SaveParticipant(Participant::Notifications, writer);
  SaveParticipant(Participant::Blog, writer);
  SaveParticipant(Participant::Gps, writer);
  SaveParticipant(Participant::GenericTimer, writer);
  SaveParticipant(Participant::Messenger, writer);
  if (ChapterSystem::CurrentStoryMode() == StoryMode::Cutscene) SaveParticipant(Participant::Cutscene, writer);
}

void SaveSystem::GameLaunchLoad() {
  OfflineSystem::Initialize();
  ChapterSystem::Initialize();

  engine::SaveStore& store = GameServices::Store();
  // Only a document the game can resume from becomes the backup.
  store.SetDocumentCheck(CheckSavedDocument);
  // Indexes by their meaning: the last opened chapter is one of the campaign's, or one past
  // the last once that has ended; the current one is not past the last opened one.
  // Without the presets (tests, tools) only the sign and the record's limit are known.
  const int chapterCount = static_cast<int>(ChapterSystem::ChapterPresetsList().size());
  const int highest = chapterCount > 0 ? chapterCount : SaveKeys::MaxSavedChapterIndex;
  const int lastOpened = store.LoadInRange<int>(SaveKeys::ChapterSaveLastOpenedChapterIndex, 0, 0, highest);
  ChapterSystem::SetLastOpenedChapterIndex(lastOpened);
  ChapterSystem::SetCurrentChapterIndex(
      store.LoadInRange<int>(SaveKeys::ChapterSaveCurrentChapterIndex, 0, 0, lastOpened));
  ChapterSystem::SetCurrentChapterState(
      store.Load<CurrentChapterStateData>(SaveKeys::ChapterSaveCurrentStateInStory, CurrentChapterStateData{}));
  if (store.Exists(SaveKeys::CurrentStoryMode)) LoadStoryMode(store);
  ChapterSystem::LoadData();
}

bool SaveSystem::OnChapterOpenLoad() {
  State& s = S();
  if (!s.isFirstLoadBeforePlay) return true;
  s.isFirstLoadBeforePlay = false;

  engine::SaveStore& store = GameServices::Store();
  // Deletions made while loading reach the disk in one write.
  const engine::SaveStore::Batch batch(store);

  if (store.Exists(SaveKeys::ChapterSaveChapterVariablesList)) {
    const auto saved = store.Load<SaveVariablesStruct>(SaveKeys::ChapterSaveChapterVariablesList, SaveVariablesStruct{});
    ChapterSystem::LoadChapterVariables(saved.ChapterVariablesList);
  }
  if (store.Exists(SaveKeys::ChapterSaveCurrentBackground))
    ChapterSystem::SetCurrentBackgroundTag(store.Load<std::string>(SaveKeys::ChapterSaveCurrentBackground, ""));
  if (store.Exists(SaveKeys::ChapterSaveCurrentSlotsState))
    ChapterSystem::SetCurrentSlotsState(
        store.Load<std::vector<SavedSlotState>>(SaveKeys::ChapterSaveCurrentSlotsState, {}));
  if (ChapterSystem::CurrentStoryMode() == StoryMode::Cutscene) LoadParticipant(Participant::Cutscene, store);
  LoadParticipant(Participant::StoryLog, store);
  LoadParticipant(Participant::Notifications, store);
  LoadParticipant(Participant::Messenger, store);
  LoadParticipant(Participant::Blog, store);
  LoadParticipant(Participant::Gps, store);
  LoadParticipant(Participant::GenericTimer, store);

  if (store.Exists(SaveKeys::SoundSaveCurrentTrack)) {
    PublisherSubscriber::Publish(store.Load<PlaySoundAction>(SaveKeys::SoundSaveCurrentTrack, DefaultTrack()));
    const StoryMode mode = ChapterSystem::CurrentStoryMode();
    if (mode == StoryMode::Blog || mode == StoryMode::Traveling || mode == StoryMode::Messenger)
      PublisherSubscriber::Publish<PlayPhoneSoundAction>();
  }
  PublisherSubscriber::Publish<BecomeOnlineAction>();
  OfflineSystem::ResetLastTimeOnline();
  return true;
}

void SaveSystem::RequestCheckpoint() { S().checkpointRequested = true; }

void SaveSystem::WriteRequestedCheckpoint() {
  State& s = S();
  if (!s.checkpointRequested) return;
  s.checkpointRequested = false;
  if (GameStateSystem::CurrentState() != GameState::Game) return;
  // Off the frame: the flushes of a write cost milliseconds on a disk.
  const engine::SaveStore::Batch batch(GameServices::Store(), engine::SaveStore::Write::Background);
  PublisherSubscriber::Publish<HandOverStateAction>();
  SaveGameState();
  ++s.checkpointsWritten;
}

std::size_t SaveSystem::CheckpointsWritten() { return S().checkpointsWritten; }

void SaveSystem::SaveCurrentTrack(const PlaySoundAction& saveData) {
  GameServices::Store().Save(SaveKeys::SoundSaveCurrentTrack, saveData);
}

bool SaveSystem::IsFirstLoadBeforePlay() { return S().isFirstLoadBeforePlay; }
const std::vector<std::string>& SaveSystem::LastSavedKeys() { return S().lastSavedKeys; }
void SaveSystem::ResetForTests() { S() = State{}; }

}  // namespace game
