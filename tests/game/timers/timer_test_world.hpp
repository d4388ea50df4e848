/*
 * Shared ground for the timer tests: a recorder of what the timers publish, and a world that acts
 * as one run of the game over a data folder. The timer systems keep static state, so the world
 * resets them when it is built and again when it is destroyed; worlds must therefore follow one
 * another and not overlap. A test builds the world, calls OpenChapter, starts a timer and moves
 * time with the driver. A recorder sees only what is published during its own lifetime.
 */
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/device/platform.hpp"
#include "engine/device/test_backends.hpp"
#include "game/ads/advertising_manager.hpp"
#include "game/core/actions/timer_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/save_keys.hpp"
#include "game/notifications/push_notification_system.hpp"
#include "game/timers/generic_timer_behaviour.hpp"
#include "game/timers/generic_timer_system.hpp"
#include "game/timers/gps_system.hpp"
#include "game/timers/gps_system_behaviour.hpp"
#include "game/ui/ui_panel_type_name.hpp"
#include "tests/game/core/core_test_world.hpp"

namespace game::testing {

// What the timers tell the rest of the game, as short texts in order, and the notification
// requests in full.
class TimerEvents {
 public:
  // The subscriptions are bound to this object's address, so each one added here needs its match
  // in the destructor; a handler left behind would be called on a dead object.
  TimerEvents() {
    PublisherSubscriber::AddSubscriber<ShowPanelAction>({this, &TimerEvents::OnShowPanel}, true);
    PublisherSubscriber::AddSubscriber<AddNotificationAction>({this, &TimerEvents::OnNotification},
                                                              true);
    PublisherSubscriber::AddSubscriber<InputWasReleasedAction>({this, &TimerEvents::OnContinue},
                                                               true);
    PublisherSubscriber::AddSubscriber<StoryModeChangeAction>({this, &TimerEvents::OnMode}, true);
    PublisherSubscriber::AddSubscriber<SwitchSoundSourceToGameplayAction>(
        {this, &TimerEvents::OnGameplaySound}, true);
  }
  ~TimerEvents() {
    PublisherSubscriber::RemoveSubscriber<ShowPanelAction>({this, &TimerEvents::OnShowPanel});
    PublisherSubscriber::RemoveSubscriber<AddNotificationAction>(
        {this, &TimerEvents::OnNotification});
    PublisherSubscriber::RemoveSubscriber<InputWasReleasedAction>({this, &TimerEvents::OnContinue});
    PublisherSubscriber::RemoveSubscriber<StoryModeChangeAction>({this, &TimerEvents::OnMode});
    PublisherSubscriber::RemoveSubscriber<SwitchSoundSourceToGameplayAction>(
        {this, &TimerEvents::OnGameplaySound});
  }
  // A copy would have an address of its own that was never subscribed, so it would record nothing.
  TimerEvents(const TimerEvents&) = delete;
  TimerEvents& operator=(const TimerEvents&) = delete;

  const std::vector<std::string>& Events() const { return events; }
  const std::vector<AddNotificationAction>& Notifications() const { return notifications; }
  // Empties both lists but keeps the subscriptions, so a test can check the next step on its own.
  void Clear() {
    events.clear();
    notifications.clear();
  }

 private:
  void OnShowPanel(const ShowPanelAction& a) {
    events.push_back("Show(" + std::string(ToString(a.PanelType)) + ")");
  }
  // Recorded twice: the short text keeps its place in the order of events, and the full action
  // lets a test check title, text and delay.
  void OnNotification(const AddNotificationAction& a) {
    events.push_back("Notification(" + a.SystemTag + ")");
    notifications.push_back(a);
  }
  // The released input is what takes the story on, hence the text recorded for it.
  void OnContinue() { events.push_back("Continue"); }
  void OnMode(const StoryModeChangeAction& a) {
    events.push_back("Mode(" + std::string(ToString(a.CurrentStoryMode)) + ")");
  }
  void OnGameplaySound() { events.push_back("GameplaySound"); }

  std::vector<std::string> events;
  std::vector<AddNotificationAction> notifications;
};

// A game process over a data directory: test device services, both timer systems installed in
// the save, offline tracking running, the game state Game. OpenChapter is the first chapter
// opening (the timers start and load); a second world over the same folder is the next launch.
class TimerTestWorld : public CoreTestWorld {
 public:
  explicit TimerTestWorld(std::filesystem::path folder,
                          double deviceNow = engine::ManualDeviceClock::DefaultStart)
      : CoreTestWorld(std::move(folder), deviceNow), services(engine::Platform::InstallTest()) {
    // The reset comes before the hooks so that nothing from an earlier world in the same test
    // process remains. The base class and the test services are already in place here, as they are
    // initialised before the body runs.
    ResetTimers();
    GpsSystem::InstallHooks();
    GenericTimerSystem::InstallHooks();
    MainManager::CreateManagersBehavioursHolder();
    GameStateSystem::SetCurrentState(GameState::Game);
  }
  ~TimerTestWorld() { ResetTimers(); }

  // Loading comes last: offline tracking and the chapter must be set up, and the first frame run,
  // before the saved timers are read. Tests that prepare a save do so before calling this.
  void OpenChapter() {
    OfflineSystem::Initialize();
    ChapterSystem::Initialize();
    Driver().Step();  // the first frame counts as gaining focus
    SaveSystem::OnChapterOpenLoad();
  }
  // Dereferenced without a check; call it once the chapter is open.
  GpsSystemBehaviour& Gps() { return *GpsSystem::Behaviour(); }
  GenericTimerBehaviour& GenericTimer() { return *GenericTimerSystem::Behaviour(); }

  // Public so that a test can reach the advert backend, both its recorded calls and its listener.
  engine::Platform::TestSet services;

 private:
  // Runs in the constructor and the destructor alike; a further system with static state that the
  // timers touch belongs in this list.
  static void ResetTimers() {
    GpsSystem::ResetForTests();
    GenericTimerSystem::ResetForTests();
    PushNotificationSystem::ResetForTests();
    AdvertisingManager::ResetForTests();
  }
};

}  // namespace game::testing
