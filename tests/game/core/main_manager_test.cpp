/*
 * Checks the start-up sequence that MainManager runs over the static game systems, and the scene
 * objects it creates for them. An observer called at each step records either a snapshot of what
 * is already initialized or just the step's name, and the tests compare the recorded sequence with
 * the expected one. Other tests follow the persistent holder node and its children through
 * creation, naming and a scene unload. The systems are static, so each test builds a
 * CoreTestWorld, which resets them when it is created and again when it is destroyed.
 */
#include "game/core/main_manager.hpp"

#include <gtest/gtest.h>

#include "engine/frame/application.hpp"
#include "engine/log/capture_sink.hpp"
#include "game/core/save_keys.hpp"
#include "game/timers/generic_timer_behaviour.hpp"
#include "game/timers/gps_system_behaviour.hpp"
#include "tests/game/core/core_test_world.hpp"

namespace game {
namespace {

using testing::CoreTestWorld;
using testing::FreshDataDirectory;

// What each start-up step can see of the steps before it.
struct Snapshot {
  std::string step;
  bool holder;
  bool busInitialized;
  bool settingsApplied;
  bool chaptersStarted;
  bool offlineStarted;
};

// Static storage, because the observer is a plain function with no fixture to write to. It keeps
// its contents between tests, so a test clears it before use.
std::vector<Snapshot>& Snapshots() {
  static std::vector<Snapshot> snapshots;
  return snapshots;
}

void TakeSnapshot(std::string_view step) {
  Snapshots().push_back({std::string(step), MainManager::BehavioursHolder() != nullptr,
                         PublisherSubscriber::IsInitialized(),
                         DefaultSettingsSetter::IsInitialized(), ChapterSystem::IsInitialized(),
                         OfflineSystem::IsInitialized()});
}

class MainManagerTest : public ::testing::Test {
 protected:
  // Declared before the world, so that the log is captured from the world's construction until
  // after its destruction.
  engine::ScopedLogCapture log;
  CoreTestWorld world{FreshDataDirectory("main-manager")};
};

TEST_F(MainManagerTest, SystemsStartInTheFixedOrder) {
  Snapshots().clear();
  MainManager::SetStartupObserver(&TakeSnapshot);
  // The lambdas below capture nothing and can reach this pointer only because it is static. It
  // points at a local vector, so it is valid only while this test runs.
  static std::vector<std::string>* order = nullptr;
  std::vector<std::string> effects;
  order = &effects;
  DefaultSettingsSetter::SetApplier(
      [](const DeviceSettings&) { order->push_back("settings applied"); });
  // Returns no container, so the test depends only on which path is asked for and when.
  GameElementsCollector::SetContainerLoader([](std::string_view path) {
    order->push_back("container " + std::string(path));
    return std::shared_ptr<const CharactersContainer>();
  });

  MainManager::Initialize();
  // The observer runs before the work of its step, so the last step's results can be seen only in
  // this extra snapshot. Chapters and offline, still false at GameLaunchLoad, turn true here.
  TakeSnapshot("after");

  // step, then what the step sees already done: holder, bus, settings, chapters, offline
  const std::vector<Snapshot> expected = {
      {"CreateManagersBehavioursHolder", false, false, false, false, false},
      {"AnalyticsSystem", true, false, false, false, false},
      {"DefaultSettingsSetter", true, false, false, false, false},
      {"PublisherSubscriber", true, false, true, false, false},
      {"GameElementsCollector", true, true, true, false, false},
      {"GameLaunchLoad", true, true, true, false, false},
      {"after", true, true, true, true, true},
  };
  // A fatal check, because the loop below indexes both lists by the expected size.
  ASSERT_EQ(Snapshots().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Snapshot& got = Snapshots()[i];
    const Snapshot& want = expected[i];
    EXPECT_EQ(got.step, want.step);
    EXPECT_EQ(got.holder, want.holder) << want.step;
    EXPECT_EQ(got.busInitialized, want.busInitialized) << want.step;
    EXPECT_EQ(got.settingsApplied, want.settingsApplied) << want.step;
    EXPECT_EQ(got.chaptersStarted, want.chaptersStarted) << want.step;
    EXPECT_EQ(got.offlineStarted, want.offlineStarted) << want.step;
  }
  // The order of the effects confirms that the settings are applied once, before the container is
  // looked up.
  EXPECT_EQ(effects, (std::vector<std::string>{"settings applied",
                                               "container Character System/Characters Container"}));
  EXPECT_EQ(DefaultSettingsSetter::Settings(), (DeviceSettings{-1, 60, 0}));

  // A second start does nothing.
  Snapshots().clear();
  MainManager::Initialize();
  EXPECT_TRUE(Snapshots().empty());
  // Still a single root node: the second call has not created another holder.
  EXPECT_EQ(world.Scene().RootCount(), 1u);
}

std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

// A scene-resident manager: subscribes in its creation step, as the story driver does.
class SceneManagerStandIn : public engine::ComponentOf<SceneManagerStandIn> {
 public:
  void OnSaveGameData() { Trace().push_back("saved"); }

 protected:
  void Awake() override {
    Trace().push_back("Awake");
    // Runs before the bus's own start-up step, so that step must keep handlers that are already
    // registered. The "saved" entry at the end of the trace depends on it.
    PublisherSubscriber::AddSubscriber<SaveGameDataAction>(
        Handler(this, &SceneManagerStandIn::OnSaveGameData), true);
  }
  void Start() override { Trace().push_back("Start"); }
  void OnDestroy() override {
    // Builds a new Handler from the same object and method, so removal matches by what the handler
    // is bound to, not by a stored registration.
    PublisherSubscriber::RemoveSubscriber<SaveGameDataAction>(
        Handler(this, &SceneManagerStandIn::OnSaveGameData));
  }
};

TEST_F(MainManagerTest, TheDeviceSettingsReachTheSettingsTheWindowHonours) {
  // This test installs no applier of its own, so the values have to arrive in the engine's
  // Application settings.
  MainManager::Initialize();
  EXPECT_EQ(engine::Application::SleepTimeout(), engine::Application::SleepNever);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_EQ(engine::Application::VSyncCount(), 0);
  // The process's defaults back for the tests after this one.
  engine::Application::SetSleepTimeout(engine::Application::SleepSystemSetting);
  engine::Application::SetTargetFrameRate(-1);
  engine::Application::SetVSyncCount(1);
}

TEST_F(MainManagerTest, SceneManagersAreCreatedBeforeStartUpAndStartAfterIt) {
  Trace().clear();
  MainManager::SetStartupObserver([](std::string_view step) { Trace().emplace_back(step); });
  // The callback fills the scene before the start-up steps run. AddComponent calls Awake at once,
  // which puts "Awake" ahead of every step in the trace.
  MainManager::StartGame(world.Context(), [](engine::Scene& scene) {
    scene.CreateNode("Story Manager").AddComponent<SceneManagerStandIn>();
  });
  // Start is delayed until the first frame, so a component's Start can rely on all systems being
  // initialized, while its Awake cannot.
  world.Driver().Step();
  PublisherSubscriber::Publish<SaveGameDataAction>();

  EXPECT_EQ(Trace(), (std::vector<std::string>{"Awake", "CreateManagersBehavioursHolder",
                                               "AnalyticsSystem", "DefaultSettingsSetter",
                                               "PublisherSubscriber", "GameElementsCollector",
                                               "GameLaunchLoad", "Start", "saved"}));
}

TEST_F(MainManagerTest, PerFrameObjectsAreNamedFromTheirClassAndSitUnderThePersistentHolder) {
  MainManager::Initialize();
  MainManager::InitializeManagerBehaviour<GenericTimerBehaviour>();
  MainManager::InitializeManagerBehaviour<GpsSystemBehaviour>();

  engine::Node* holder = world.Scene().Find("Systems Managers Behaviours");
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->Persistent());
  std::vector<std::string> children;
  for (size_t i = 0; i < holder->ChildCount(); ++i) children.push_back(holder->Child(i).Name());
  // Children stand in creation order. The offline behaviour comes first because Initialize creates
  // it, before the two requested by this test.
  EXPECT_EQ(children,
            (std::vector<std::string>{"Offline System Behaviour", "Generic Timer Behaviour",
                                      "Gps System Behaviour"}));
  EXPECT_NE(holder->Find("Offline System Behaviour")->GetComponent<OfflineSystemBehaviour>(),
            nullptr);
  EXPECT_EQ(holder->Find("Offline System Behaviour")->GetComponent<OfflineSystemBehaviour>(),
            OfflineSystem::Behaviour());

  // Unloading removes the nodes that are not persistent. The holder is persistent and keeps its
  // children with it, so the per-frame behaviours survive a change of scene.
  world.Scene().Unload();
  EXPECT_NE(world.Scene().Find("Systems Managers Behaviours/Gps System Behaviour"), nullptr);
}

TEST_F(MainManagerTest, ASystemStartedWithoutTheStartUpStillGetsItsHolder) {
  // Initialize has not been called, so the holder must be created on demand, under the same name
  // as in a normal start.
  GpsSystemBehaviour* behaviour = MainManager::InitializeManagerBehaviour<GpsSystemBehaviour>();
  ASSERT_NE(behaviour, nullptr);
  EXPECT_EQ(behaviour->GetNode().Path(), "Systems Managers Behaviours/Gps System Behaviour");
}

TEST_F(MainManagerTest, ObjectNamesPutABlankBeforeEveryCapitalInsideAWord) {
  // Each capital after the first character gets a blank before it, with no special treatment for
  // runs of capitals: "GPSBehaviour" becomes "G P S Behaviour". A name without inner capitals
  // stays as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"OfflineSystemBehaviour", "Offline System Behaviour"},
      {"BlogSystemBehaviour", "Blog System Behaviour"},
      {"GenericTimerBehaviour", "Generic Timer Behaviour"},
      {"GPSBehaviour", "G P S Behaviour"},
      {"plain", "plain"},
  };
  for (const auto& [className, objectName] : cases)
    EXPECT_EQ(MainManager::ObjectNameFromClassName(className), objectName);
  EXPECT_EQ(MainManager::ClassNameOf(typeid(OfflineSystemBehaviour)), "OfflineSystemBehaviour");
}

TEST_F(MainManagerTest, AMissingCharactersContainerIsReportedOnlyWhenAskedFor) {
  MainManager::Initialize();
  // Start-up has already tried to load the container, yet nothing is logged as an error until the
  // accessor on the next line is called.
  EXPECT_FALSE(log->Contains(engine::LogLevel::Error, "Characters Container"));
  EXPECT_EQ(GameElementsCollector::CharactersContainer(), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "Characters Container.file is missing in directory : "
                            "Resources/Character System/Characters Container"));
}

TEST(GameStateSystemTest, WritingTheSameStateTwicePublishesOneChange) {
  CoreTestWorld world(FreshDataDirectory("game-state"));
  // Listeners go in after the world is built, because its constructor resets the bus and clears
  // the recorded events.
  testing::ListenToCoreRecords();
  GameStateSystem::SetCurrentState(GameState::Menu);
  // Only a change of value publishes, so this repeated Menu leaves no record, while the first
  // write of Menu does.
  GameStateSystem::SetCurrentState(GameState::Menu);
  GameStateSystem::SetCurrentState(GameState::Game);
  EXPECT_EQ(testing::BusEvents(),
            (std::vector<std::string>{"GameStateChangeAction:Menu", "GameStateChangeAction:Game"}));
  EXPECT_EQ(GameStateSystem::CurrentState(), GameState::Game);
}

}  // namespace
}  // namespace game
