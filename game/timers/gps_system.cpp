/*
 * Runs the story's journeys the way the generic timer system runs its waits, with records, save
 * keys and a behaviour of their own. SetTravelTime switches the story to traveling, queues the
 * journey and shows the travel panel; FinishTraveling undoes this and lets the story go on. Load
 * starts the system, restores the records and finally repairs a journey that lost its record. The
 * journey under way is held by GpsSystemBehaviour, so without it the queries report none.
 */
#include "game/timers/gps_system.hpp"

#include <nlohmann/json.hpp>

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
#include "game/timers/gps_system_behaviour.hpp"
#include "game/timers/saved_timer_record.hpp"

namespace game {
namespace {

// One instance per ProcessState, created through S(). It holds the latest journey, while the
// queued one is kept by the behaviour.
struct State {
  bool isInitialized = false;
  engine::Handle<GpsSystemBehaviour> behaviour;
  std::shared_ptr<TravelData> currentTravelData;
  std::optional<std::string> savedLastLine;
};

State& S() { return ProcessState::Current().Get<State>(); }

}  // namespace

void GpsSystem::Initialize() {
  State& s = S();
  // Later calls return here, which lets Load call this whether or not the system was started
  // before.
  if (s.isInitialized) return;
  s.isInitialized = true;
  s.behaviour = MainManager::InitializeManagerBehaviour<GpsSystemBehaviour>();
}

bool GpsSystem::IsInitialized() { return S().isInitialized; }

// The story calls these functions through the link, so a change to their signatures has to match
// what StoryLinks expects.
void GpsSystem::InstallStoryLink() {
  StoryLinks::Installed().Travel = {&GpsSystem::SetTravelTime, &GpsSystem::IsTravelTimer,
                                    &GpsSystem::SetSavedLastLine};
}

void GpsSystem::InstallHooks() {
  SaveSystem::SetParticipant(SaveSystem::Participant::Gps, {&GpsSystem::Save, &GpsSystem::Load});
}

void GpsSystem::SetTravelTime(const std::string& travelingTag, float timeInSeconds) {
  State& s = S();
  ChapterSystem::SetCurrentStoryMode(StoryMode::Traveling);
  // The first journey creates the record and later ones overwrite it. A loaded record is
  // overwritten in the same way.
  if (!s.currentTravelData) s.currentTravelData = std::make_shared<TravelData>();
  s.currentTravelData->TravelTag = travelingTag;
  s.currentTravelData->TravelTimeInSeconds = timeInSeconds;
  if (GpsSystemBehaviour* behaviour = Behaviour()) {
    behaviour->QueueTravel(s.currentTravelData);
  } else {
    // The story mode has already changed and the panel is still shown, so a journey set too early
    // leaves this log entry but no countdown.
    engine::Log::Error("GpsSystem: the journey \"" + travelingTag +
                       "\" cannot be counted before the travel system is started");
  }
  // Has to follow the queueing, so that a panel opened by this action can find the new journey.
  PublisherSubscriber::Publish(ShowPanelAction{UIPanelType::TravelTimerPanel});
}

void GpsSystem::FinishTraveling() {
  State& s = S();
  if (GpsSystemBehaviour* behaviour = Behaviour()) {
    // Stops the counting while the journey is still queued, then empties the queue. Both come
    // before the story is released, so whatever reacts to the release sees no journey under way.
    behaviour->StopCountdown();
    behaviour->SetTravelInQueue(nullptr);
  }
  ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
  PublisherSubscriber::Publish<InputWasReleasedAction>();
  // Cleared in memory as well as in the store; otherwise the next Save would write the line back.
  s.savedLastLine.reset();
  engine::SaveStore& store = GameServices::Store();
  const engine::SaveStore::Batch batch(store);
  store.Delete(SaveKeys::GpsSaveLastLine);
  store.Delete(SaveKeys::GpsSaveTravelInQueue);
  store.Delete(SaveKeys::GpsSaveCurrentTravelData);
}

const std::shared_ptr<TravelData>& GpsSystem::CurrentTravelData() { return S().currentTravelData; }

// The result shares ownership with the queue, so it outlives a FinishTraveling called while it is
// in use.
std::shared_ptr<TravelData> GpsSystem::CurrentTravelInQueue() {
  const GpsSystemBehaviour* behaviour = Behaviour();
  return behaviour ? behaviour->TravelInQueue() : nullptr;
}

const std::optional<std::string>& GpsSystem::SavedLastLine() { return S().savedLastLine; }
void GpsSystem::SetSavedLastLine(std::optional<std::string> line) {
  S().savedLastLine = std::move(line);
}

// Before the system is started this gives 0, the same as a journey that has just begun.
float GpsSystem::CurrentTravelState() {
  const GpsSystemBehaviour* behaviour = Behaviour();
  return behaviour ? behaviour->CurrentTravelState() : 0.0f;
}

// Leaves the answer to the behaviour, unlike the generic timer's counterpart, which tests whether
// a timer is queued. The two need not agree for a stopped countdown.
bool GpsSystem::IsTravelTimer() {
  const GpsSystemBehaviour* behaviour = Behaviour();
  return behaviour && behaviour->IsTravelTimer();
}

void GpsSystem::LoadCurrentTravelData(const SaveTravelData& record) {
  S().currentTravelData = std::make_shared<TravelData>(record.ToTravelData());
}

// Keeps the saved remaining time as it is: a journey of 60 seconds saved with 20 left comes back
// with 20. Without a behaviour the record is ignored.
void GpsSystem::LoadCurrentTravelDataInQueue(const SaveTravelData& record) {
  if (GpsSystemBehaviour* behaviour = Behaviour())
    behaviour->SetTravelInQueue(std::make_shared<TravelData>(record.ToTravelData()));
}

// The current and the queued journey are written separately even when they are one object, so
// loading them gives two independent records.
void GpsSystem::Save(SaveWriter& writer) {
  const State& s = S();
  if (s.currentTravelData)
    writer.Save(SaveKeys::GpsSaveCurrentTravelData, SaveTravelData(*s.currentTravelData));
  if (const auto queued = CurrentTravelInQueue())
    writer.Save(SaveKeys::GpsSaveTravelInQueue, SaveTravelData(*queued));
  if (s.savedLastLine) writer.Save(SaveKeys::GpsSaveLastLine, *s.savedLastLine);
}

void GpsSystem::Load(engine::SaveStore& store) {
  // Needed before the queued journey is read, since that one is stored in the behaviour.
  Initialize();
  if (auto record = LoadSavedTimerRecord<SaveTravelData>(store, SaveKeys::GpsSaveCurrentTravelData))
    LoadCurrentTravelData(*record);
  if (auto record = LoadSavedTimerRecord<SaveTravelData>(store, SaveKeys::GpsSaveTravelInQueue))
    LoadCurrentTravelDataInQueue(*record);
  // The key is tested first, so a missing line stays unset instead of turning into an empty text.
  if (store.Exists(SaveKeys::GpsSaveLastLine))
    SetSavedLastLine(store.Load<std::string>(SaveKeys::GpsSaveLastLine, ""));
  RepairJourneyWithoutRecord();
}

// As for the generic timer: a journey the save waits for whose record is gone counts as
// arrived, and the story goes on from the panel's finish button.
void GpsSystem::RepairJourneyWithoutRecord() {
  // Acts just when the story is traveling and nothing is queued. A journey restored by Load is
  // left alone, and so is a story in another mode.
  if (ChapterSystem::CurrentStoryMode() != StoryMode::Traveling || CurrentTravelInQueue()) return;
  GpsSystemBehaviour* behaviour = Behaviour();
  if (!behaviour) return;
  State& s = S();
  if (!s.currentTravelData) s.currentTravelData = std::make_shared<TravelData>();
  auto arrived = std::make_shared<TravelData>(*s.currentTravelData);
  // A length of 0 or less is raised to 1, so the arrived journey has 0 of 1 second left and a
  // usable length to divide by.
  if (arrived->TravelTimeInSeconds <= 0) arrived->TravelTimeInSeconds = 1;
  arrived->CurrentTravelTime = 0;
  // Queued without starting a countdown. The current record keeps its own times, because this one
  // is a copy.
  behaviour->SetTravelInQueue(std::move(arrived));
  engine::Log::Warning(engine::LogCategory::Save,
                       "Save System: the saved story travels on a journey that is not saved; the "
                       "journey counts as over");
}

GpsSystemBehaviour* GpsSystem::Behaviour() { return S().behaviour.Get(); }

void GpsSystem::ResetForTests() {
  // The behaviour can be reached only through the state replaced below, so its countdown is
  // stopped beforehand.
  if (GpsSystemBehaviour* behaviour = Behaviour()) behaviour->StopCountdown();
  S() = State{};
}

}  // namespace game
