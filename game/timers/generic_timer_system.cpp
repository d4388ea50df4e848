/*
 * Starts, finishes, saves and restores the story's generic wait, with its state held in
 * ProcessState. Initialize creates the behaviour that counts; SetGenericTimerTime fills the
 * current record, queues it there and shows the panel, and FinishTimer empties the queue and
 * releases the story. Save and Load carry the current record, the queued record and the last line
 * through the save. Initialize has to come before a wait is set, since without the behaviour
 * nothing is queued.
 */
#include "game/timers/generic_timer_system.hpp"

#include "engine/log/log.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/object.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/main_manager.hpp"
#include "game/core/process_state.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/save_system.hpp"
#include "game/core/story_links.hpp"
#include "game/timers/generic_timer_behaviour.hpp"
#include "game/timers/saved_timer_record.hpp"

namespace game {
namespace {

// The queued timer is not here: it belongs to the behaviour, and the queries below ask for it
// there. The handle gives null when there is no behaviour, which is why callers test it.
struct State {
  bool isInitialized = false;
  engine::Handle<GenericTimerBehaviour> behaviour;
  std::shared_ptr<GenericTimerData> currentGenericTimerData;
  // Empty optional means no line was saved, which differs from a saved line with no text.
  std::optional<std::string> savedLastLine;
};

State& S() { return ProcessState::Current().Get<State>(); }

}  // namespace

void GenericTimerSystem::Initialize() {
  State& s = S();
  if (s.isInitialized) return;
  // Set before the behaviour is created, so a call made during the creation returns at once.
  s.isInitialized = true;
  s.behaviour = MainManager::InitializeManagerBehaviour<GenericTimerBehaviour>();
}

bool GenericTimerSystem::IsInitialized() { return S().isInitialized; }

void GenericTimerSystem::InstallStoryLink() {
  StoryLinks::Installed().GenericTimer = {&GenericTimerSystem::SetGenericTimerTime,
                                          &GenericTimerSystem::IsGenericTimer,
                                          &GenericTimerSystem::SetSavedLastLine};
}

void GenericTimerSystem::InstallHooks() {
  SaveSystem::SetParticipant(SaveSystem::Participant::GenericTimer,
                             {&GenericTimerSystem::Save, &GenericTimerSystem::Load});
}

void GenericTimerSystem::SetGenericTimerTime(const std::string& genericTimerTag,
                                             float timeInSeconds) {
  State& s = S();
  ChapterSystem::SetCurrentStoryMode(StoryMode::GenericTimer);
  // An existing record is reused and overwritten, so anyone still holding it sees the new tag and
  // length. The queue receives this same object, and the current and queued records then count
  // down as one. After a load they are two separate copies.
  if (!s.currentGenericTimerData) s.currentGenericTimerData = std::make_shared<GenericTimerData>();
  s.currentGenericTimerData->GenericTimerTag = genericTimerTag;
  s.currentGenericTimerData->GenericTimerTimeInSeconds = timeInSeconds;
  if (GenericTimerBehaviour* behaviour = Behaviour()) {
    // Queueing resets the remaining time to the full length, so only the tag and length need
    // setting above.
    behaviour->QueueGenericTimer(s.currentGenericTimerData);
  } else {
    engine::Log::Error("GenericTimerSystem: the timer \"" + genericTimerTag +
                       "\" cannot be counted before the timer system is started");
  }
  // Published after queueing, because the panel reads the queued timer as it opens and would show
  // a finished wait if it found none.
  PublisherSubscriber::Publish(ShowPanelAction{UIPanelType::GenericTimerPanel});
}

void GenericTimerSystem::FinishTimer() {
  State& s = S();
  if (GenericTimerBehaviour* behaviour = Behaviour()) {
    behaviour->StopCountdown();
    // Emptied before the mode change and the release below, so code run by them no longer finds
    // this timer queued.
    behaviour->SetGenericTimerInQueue(nullptr);
  }
  ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
  PublisherSubscriber::Publish<InputWasReleasedAction>();
  s.savedLastLine.reset();
  engine::SaveStore& store = GameServices::Store();
  // Lives until the function returns, so the three deletions fall into one batch.
  const engine::SaveStore::Batch batch(store);
  store.Delete(SaveKeys::GenericTimerSaveLastLine);
  store.Delete(SaveKeys::GenericTimerSaveGenericTimerInQueue);
  store.Delete(SaveKeys::GenericTimerSaveCurrentGenericTimerData);
}

const std::shared_ptr<GenericTimerData>& GenericTimerSystem::CurrentGenericTimerData() {
  return S().currentGenericTimerData;
}

// Returns its own shared pointer, so a caller's record stays alive even if the queue is emptied
// meanwhile. Null stands for no behaviour as well as for an empty queue.
std::shared_ptr<GenericTimerData> GenericTimerSystem::GenericTimerInQueue() {
  const GenericTimerBehaviour* behaviour = Behaviour();
  return behaviour ? behaviour->GenericTimerInQueue() : nullptr;
}

const std::optional<std::string>& GenericTimerSystem::SavedLastLine() { return S().savedLastLine; }
void GenericTimerSystem::SetSavedLastLine(std::optional<std::string> line) {
  S().savedLastLine = std::move(line);
}

// Without a behaviour the progress reads 0, that is, not over.
float GenericTimerSystem::CurrentGenericTimerState() {
  const GenericTimerBehaviour* behaviour = Behaviour();
  return behaviour ? behaviour->CurrentGenericTimerState() : 0.0f;
}

bool GenericTimerSystem::IsGenericTimer() { return GenericTimerInQueue() != nullptr; }

void GenericTimerSystem::LoadCurrentGenericTimerData(const SaveGenericTimerData& record) {
  S().currentGenericTimerData = std::make_shared<GenericTimerData>(record.ToGenericTimerData());
}

// Sets the record without QueueGenericTimer, which would put the remaining time back to the full
// length. The countdown is not started here either.
void GenericTimerSystem::LoadGenericTimerInQueue(const SaveGenericTimerData& record) {
  if (GenericTimerBehaviour* behaviour = Behaviour())
    behaviour->SetGenericTimerInQueue(
        std::make_shared<GenericTimerData>(record.ToGenericTimerData()));
}

// Writes just the parts that exist. A missing part leaves its older key untouched; deleting the
// keys is up to FinishTimer.
void GenericTimerSystem::Save(SaveWriter& writer) {
  const State& s = S();
  if (s.currentGenericTimerData)
    writer.Save(SaveKeys::GenericTimerSaveCurrentGenericTimerData,
                SaveGenericTimerData(*s.currentGenericTimerData));
  if (const auto queued = GenericTimerInQueue())
    writer.Save(SaveKeys::GenericTimerSaveGenericTimerInQueue, SaveGenericTimerData(*queued));
  if (s.savedLastLine) writer.Save(SaveKeys::GenericTimerSaveLastLine, *s.savedLastLine);
}

void GenericTimerSystem::Load(engine::SaveStore& store) {
  // The behaviour has to exist first, or the queued record read below would be dropped.
  Initialize();
  if (auto record = LoadSavedTimerRecord<SaveGenericTimerData>(
          store, SaveKeys::GenericTimerSaveCurrentGenericTimerData))
    LoadCurrentGenericTimerData(*record);
  if (auto record = LoadSavedTimerRecord<SaveGenericTimerData>(
          store, SaveKeys::GenericTimerSaveGenericTimerInQueue))
    LoadGenericTimerInQueue(*record);
  if (store.Exists(SaveKeys::GenericTimerSaveLastLine))
    SetSavedLastLine(store.Load<std::string>(SaveKeys::GenericTimerSaveLastLine, ""));
  // Comes last because it looks at the queue filled above. It also reads the story mode, so that
  // must be restored before this load runs.
  RepairWaitWithoutTimer();
}

// A save can say the story waits for a timer whose record is gone (a crash right after the
// timer finished, or a damaged record). The wait then counts as over: the panel shows its
// finish button and the story goes on from there, as it would have.
void GenericTimerSystem::RepairWaitWithoutTimer() {
  if (ChapterSystem::CurrentStoryMode() != StoryMode::GenericTimer || GenericTimerInQueue()) return;
  GenericTimerBehaviour* behaviour = Behaviour();
  if (!behaviour) return;
  State& s = S();
  if (!s.currentGenericTimerData) s.currentGenericTimerData = std::make_shared<GenericTimerData>();
  // A copy, so that setting the remaining time to 0 does not touch the current record.
  auto over = std::make_shared<GenericTimerData>(*s.currentGenericTimerData);
  // Keeps the length positive: a record with length 0 becomes 0 of 1 second left instead of 0 of
  // 0.
  if (over->GenericTimerTimeInSeconds <= 0) over->GenericTimerTimeInSeconds = 1;
  over->CurrentGenericTimerTime = 0;
  behaviour->SetGenericTimerInQueue(std::move(over));
  engine::Log::Warning(
      engine::LogCategory::Save,
      "Save System: the saved story waits for a timer that is not saved; the wait counts as over");
}

GenericTimerBehaviour* GenericTimerSystem::Behaviour() { return S().behaviour.Get(); }

void GenericTimerSystem::ResetForTests() {
  // Stopped first, while the handle still leads to the behaviour; the fresh state below forgets
  // it.
  if (GenericTimerBehaviour* behaviour = Behaviour()) behaviour->StopCountdown();
  S() = State{};
}

}  // namespace game
