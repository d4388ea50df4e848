/*
 * Tracks whether the game is online and measures each absence. The behaviour turns focus and pause
 * notifications into OnGoToOffline and CheckOfflineThreshold, whose isOnline guards let only the
 * first of a pair act. Leaving stores the device time, and returning subtracts it from the present
 * time. The behaviour also carries story checkpoints from the mode change to LateUpdate.
 */
#include "game/core/offline_system.hpp"

#include "engine/frame/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/object.hpp"
#include "engine/time/clock.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/analytics_hooks.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/main_manager.hpp"
#include "game/core/process_state.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/save_system.hpp"

namespace game {
namespace {

struct State {
  bool isInitialized = false;
  double lastTimeOnline = 0.0;
  float offlineTime = 0.0f;
  bool isOnline = false;
  engine::Handle<OfflineSystemBehaviour> behaviour;
};

State& S() { return ProcessState::Current().Get<State>(); }

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void OfflineSystem::Initialize() {
  State& s = S();
  if (s.isInitialized) return;
  // Null without a scene; the system still counts as initialized and its static calls keep
  // working.
  s.behaviour = MainManager::InitializeManagerBehaviour<OfflineSystemBehaviour>();
  s.isInitialized = true;
}

bool OfflineSystem::IsInitialized() { return S().isInitialized; }

void OfflineSystem::OnGoToOffline() {
  State& s = S();
  if (!s.isOnline) return;
  engine::SaveStore& store = GameServices::Store();
  // The moment of leaving, the analytics counters and the game state reach the disk together.
  const engine::SaveStore::Batch batch(store);
  // Stored before the announcement, so time spent in subscribers and saving counts towards the
  // absence.
  store.Save(SaveKeys::OfflineSaveLastTimeOnline, GameServices::DeviceClock().Now());
  PublisherSubscriber::Publish<BecomeOfflineAction>();
  if (const auto& onOffline = AnalyticsHooks::Get().OnBecomeOffline) onOffline();
  SaveSystem::SaveGameState();
  // Cleared last: subscribers, the analytics hook and the save still see IsOnline() as true.
  s.isOnline = false;
}

void OfflineSystem::CheckOfflineThreshold() {
  State& s = S();
  if (s.isOnline) return;
  const double now = GameServices::DeviceClock().Now();
  // The default is now itself, so a missing key yields an absence of exactly 0.
  s.lastTimeOnline = GameServices::Store().Load<double>(SaveKeys::OfflineSaveLastTimeOnline, now);
  // Subtract as doubles, then narrow: present-day times are near 6.4e10 seconds, where
  // neighbouring floats lie 4096 apart. With 1000 saved and 4600 now, the result is 3600.
  s.offlineTime = static_cast<float>(now - s.lastTimeOnline);
  if (const auto& onOnline = AnalyticsHooks::Get().OnBecomeOnline) onOnline();
  PublisherSubscriber::Publish<BecomeOnlineAction>();
  // Set after the hook and the publish, so their receivers can read the new OfflineTime() while
  // IsOnline() is still false.
  s.isOnline = true;
}

void OfflineSystem::ResetLastTimeOnline() {
  // Only the stored key goes; OfflineTime() and LastTimeOnline() keep their values until the next
  // return.
  GameServices::Store().Delete(SaveKeys::OfflineSaveLastTimeOnline);
}

float OfflineSystem::OfflineTime() { return S().offlineTime; }
double OfflineSystem::LastTimeOnline() { return S().lastTimeOnline; }
bool OfflineSystem::IsOnline() { return S().isOnline; }
OfflineSystemBehaviour* OfflineSystem::Behaviour() { return S().behaviour.Get(); }
void OfflineSystem::ResetForTests() { S() = State{}; }

void OfflineSystemBehaviour::Start() {
  const engine::Engine* frameLoop = GameServices::Engine();
  // Without a frame loop the game counts as being in the foreground, so logic tests go online too.
  const bool inForeground = !frameLoop || (frameLoop->HasFocus() && !frameLoop->Paused());
  // The online check avoids a second focus log line when the platform's notification came before
  // Start.
  if (inForeground && !OfflineSystem::IsOnline()) OnApplicationFocus(true);
}

void OfflineSystemBehaviour::OnEnable() {
  subscriptions.Add<StoryModeChangeAction>({this, &OfflineSystemBehaviour::OnStoryModeChange},
                                           false);
}

void OfflineSystemBehaviour::OnDisable() { subscriptions.Clear(); }

void OfflineSystemBehaviour::OnStoryModeChange(const StoryModeChangeAction&) {
  // Only a request: the write waits for LateUpdate, after the frame's updates.
  SaveSystem::RequestCheckpoint();
}

void OfflineSystemBehaviour::LateUpdate() { SaveSystem::WriteRequestedCheckpoint(); }

void OfflineSystemBehaviour::OnApplicationFocus(bool hasFocus) {
  engine::Log::Information(std::string("Focus:") + BoolText(hasFocus));
  if (hasFocus) {
    OfflineSystem::CheckOfflineThreshold();
  } else {
    OfflineSystem::OnGoToOffline();
  }
}

void OfflineSystemBehaviour::OnApplicationPause(bool pauseStatus) {
  engine::Log::Information(std::string("Pause:") + BoolText(pauseStatus));
  // The flag runs opposite to focus: true means leaving.
  if (pauseStatus) {
    OfflineSystem::OnGoToOffline();
  } else {
    OfflineSystem::CheckOfflineThreshold();
  }
}

}  // namespace game
