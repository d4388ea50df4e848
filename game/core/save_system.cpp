/*
 * Saves and restores the game by running the steps that each owning system registers, in an order
 * fixed here. GameLaunchLoad runs the chapters' launch step, and the first OnChapterOpenLoad runs
 * the load steps. Saves pass through a SaveWriter inside a store batch. A checkpoint request only
 * raises a flag, which WriteRequestedCheckpoint later consumes.
 */
#include "game/core/save_system.hpp"

#include <array>
#include <string>

#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/sound_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/offline_system.hpp"
#include "game/core/process_state.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/saved_document_check.hpp"

namespace game {
namespace {

// Has to match the number of Participant enumerators, since StepsOf uses the enumerator as an
// unchecked index into an array of this size.
constexpr size_t ParticipantCount = 8;

struct State {
  bool isFirstLoadBeforePlay = true;
  bool checkpointRequested = false;
  std::size_t checkpointsWritten = 0;
  std::vector<std::string> lastSavedKeys;
};

State& S() { return ProcessState::Current().Get<State>(); }

// Kept apart from State so that ResetForTests, which replaces State, leaves the registered steps
// in place.
struct Installed {
  std::array<SaveSystem::ParticipantSteps, ParticipantCount> participants;
};

std::array<SaveSystem::ParticipantSteps, ParticipantCount>& Participants() {
  return ProcessState::Current().Get<Installed>().participants;
}

SaveSystem::ParticipantSteps& StepsOf(SaveSystem::Participant participant) {
  return Participants()[static_cast<size_t>(participant)];
}

void SaveParticipant(SaveSystem::Participant participant, SaveWriter& writer) {
  // A participant with no registered step is passed over, as calling an empty std::function would
  // throw.
  if (const auto& save = StepsOf(participant).Save) save(writer);
}

void LoadParticipant(SaveSystem::Participant participant, engine::SaveStore& store) {
  if (const auto& load = StepsOf(participant).Load) load(store);
}

std::function<StoryMode()>& StoryModeSource() {
  static std::function<StoryMode()> source;
  return source;
}

// Until a source is installed the mode is None, so the cutscene is neither saved nor loaded by the
// game-state paths.
StoryMode CurrentStoryMode() { return StoryModeSource() ? StoryModeSource()() : StoryMode::None; }

PlaySoundAction DefaultTrack() { return PlaySoundAction{"main_theme", "true", "100"}; }

}  // namespace

void SaveSystem::SetParticipant(Participant participant, ParticipantSteps steps) {
  StepsOf(participant) = std::move(steps);
}

void SaveSystem::SetStoryModeSource(std::function<StoryMode()> currentStoryMode) {
  StoryModeSource() = std::move(currentStoryMode);
}

void SaveSystem::SaveGameState() {
  State& s = S();
  const GameState state = GameStateSystem::CurrentState();
  if (state == GameState::Menu || state == GameState::PreGame) return;

  engine::SaveStore& store = GameServices::Store();
  s.lastSavedKeys.clear();
  SaveWriter writer(store, s.lastSavedKeys);
  // Stays open until the function returns, so it spans every participant's save below.
  const engine::SaveStore::Batch batch(store);

  SaveParticipant(Participant::Chapters, writer);
  SaveParticipant(Participant::StoryLog, writer);
  SaveParticipant(Participant::Notifications, writer);
  SaveParticipant(Participant::Blog, writer);
  SaveParticipant(Participant::Gps, writer);
  SaveParticipant(Participant::GenericTimer, writer);
  SaveParticipant(Participant::Messenger, writer);
  if (CurrentStoryMode() == StoryMode::Cutscene) SaveParticipant(Participant::Cutscene, writer);
}

void SaveSystem::GameLaunchLoad() {
  OfflineSystem::Initialize();
  engine::SaveStore& store = GameServices::Store();
  // Only a document the game can resume from becomes the backup.
  store.SetDocumentCheck(CheckSavedDocument);
  if (const auto& launchLoad = StepsOf(Participant::Chapters).LaunchLoad) launchLoad(store);
}

bool SaveSystem::OnChapterOpenLoad() {
  State& s = S();
  if (!s.isFirstLoadBeforePlay) return true;
  // Cleared before the loading starts, so a call made from within a load step returns at once
  // instead of loading again.
  s.isFirstLoadBeforePlay = false;

  engine::SaveStore& store = GameServices::Store();
  // Deletions made while loading reach the disk in one write.
  const engine::SaveStore::Batch batch(store);

  LoadParticipant(Participant::Chapters, store);
  // The mode is asked only after the chapters' load step has run, so any change that step makes to
  // it counts here.
  if (CurrentStoryMode() == StoryMode::Cutscene) LoadParticipant(Participant::Cutscene, store);
  LoadParticipant(Participant::StoryLog, store);
  LoadParticipant(Participant::Notifications, store);
  LoadParticipant(Participant::Messenger, store);
  LoadParticipant(Participant::Blog, store);
  LoadParticipant(Participant::Gps, store);
  LoadParticipant(Participant::GenericTimer, store);

  // Without a saved track nothing is published. The default track is only the fallback value
  // handed to Load, not a starting track.
  if (store.Exists(SaveKeys::SoundSaveCurrentTrack)) {
    PublisherSubscriber::Publish(
        store.Load<PlaySoundAction>(SaveKeys::SoundSaveCurrentTrack, DefaultTrack()));
    const StoryMode mode = CurrentStoryMode();
    if (mode == StoryMode::Blog || mode == StoryMode::Traveling || mode == StoryMode::Messenger)
      PublisherSubscriber::Publish<PlayPhoneSoundAction>();
  }
  // Announced after the load steps, so subscribers hear of it once the participants have been
  // through their loading.
  PublisherSubscriber::Publish<BecomeOnlineAction>();
  OfflineSystem::ResetLastTimeOnline();
  return true;
}

// Several requests before the next write collapse into one checkpoint.
void SaveSystem::RequestCheckpoint() { S().checkpointRequested = true; }

void SaveSystem::WriteRequestedCheckpoint() {
  State& s = S();
  if (!s.checkpointRequested) return;
  // Lowered before the state test, so a request that is due outside the Game state is dropped
  // rather than kept for later. A request raised during the hand-over or the save survives until
  // the next call.
  s.checkpointRequested = false;
  if (GameStateSystem::CurrentState() != GameState::Game) return;
  // Off the frame: the flushes of a write cost milliseconds on a disk.
  const engine::SaveStore::Batch batch(GameServices::Store(), engine::SaveStore::Write::Background);
  // Must come before the save, so that state handed over by the subscribers is there for the
  // participants' steps to write.
  PublisherSubscriber::Publish<HandOverStateAction>();
  SaveGameState();
  ++s.checkpointsWritten;
}

// Unlike SaveGameState, this tests neither the game state nor the story mode: a listed Cutscene is
// saved in any mode. The keys go to a local list, so LastSavedKeys still describes the last
// game-state save.
void SaveSystem::SaveParticipantsTo(std::initializer_list<Participant> participants,
                                    engine::SaveStore& store) {
  PublisherSubscriber::Publish<HandOverStateAction>();
  std::vector<std::string> keys;
  SaveWriter writer(store, keys);
  const engine::SaveStore::Batch batch(store);
  for (Participant participant : participants) SaveParticipant(participant, writer);
}

void SaveSystem::LoadParticipantsFrom(std::initializer_list<Participant> participants,
                                      engine::SaveStore& store) {
  const engine::SaveStore::Batch batch(store);
  for (Participant participant : participants) {
    // Both steps of one participant finish before the next one starts, in the caller's order. The
    // first-load flag is neither read nor changed, so this can run repeatedly.
    if (const auto& launchLoad = StepsOf(participant).LaunchLoad) launchLoad(store);
    LoadParticipant(participant, store);
  }
}

std::size_t SaveSystem::CheckpointsWritten() { return S().checkpointsWritten; }

void SaveSystem::SaveCurrentTrack(const PlaySoundAction& saveData) {
  GameServices::Store().Save(SaveKeys::SoundSaveCurrentTrack, saveData);
}

bool SaveSystem::IsFirstLoadBeforePlay() { return S().isFirstLoadBeforePlay; }
const std::vector<std::string>& SaveSystem::LastSavedKeys() { return S().lastSavedKeys; }
void SaveSystem::ResetForTests() { S() = State{}; }

}  // namespace game
