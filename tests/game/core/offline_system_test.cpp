/*
 * Checks how OfflineSystem turns pause and focus notifications into online and offline records, a
 * save and a measured time away. The notifications come either straight from the tests through the
 * behaviour or from the headless driver's frame loop. Leaving stores the device clock's time in
 * the save file, and coming back subtracts it from the current time. The clock moves only when a
 * test moves it, so the expected times are known. BusEvents collects the published records, and
 * most tests clear it before the part they check.
 */
#include "game/core/offline_system.hpp"

#include <gtest/gtest.h>

#include "engine/log/capture_sink.hpp"
#include "game/core/save_keys.hpp"
#include "tests/game/core/core_test_world.hpp"

namespace game {
namespace {

using testing::BusEvents;
using testing::CoreTestWorld;
using testing::FreshDataDirectory;
using Events = std::vector<std::string>;

class OfflineSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Listening starts before Initialize, so a record published during start-up would show up in
    // the tests' event lists too.
    testing::ListenToCoreRecords();
    MainManager::Initialize();
    behaviour = OfflineSystem::Behaviour();
    // A fatal failure in SetUp skips the test body, which would otherwise use the null pointer.
    ASSERT_NE(behaviour, nullptr);
  }

  // The application notifications of leaving and of coming back, in the order a phone sends them.
  void Leave() {
    behaviour->OnApplicationPause(true);
    behaviour->OnApplicationFocus(false);
  }
  void ComeBack() {
    behaviour->OnApplicationPause(false);
    behaviour->OnApplicationFocus(true);
  }

  engine::ScopedLogCapture log;
  CoreTestWorld world{FreshDataDirectory("offline-system")};
  OfflineSystemBehaviour* behaviour = nullptr;
};

TEST_F(OfflineSystemTest, AFirstLaunchComesOnlineWithNoTimeAway) {
  // A new directory holds no moment of leaving, so the time away is 0 rather than a difference
  // from some default.
  behaviour->OnApplicationFocus(true);
  EXPECT_TRUE(OfflineSystem::IsOnline());
  EXPECT_EQ(OfflineSystem::OfflineTime(), 0.0f);
  EXPECT_EQ(BusEvents(), Events{"BecomeOnlineAction"});
  EXPECT_TRUE(log->Contains(engine::LogLevel::Information, "Focus:True"));
}

TEST_F(OfflineSystemTest, LeavingDuringPlaySavesOnceAndComingBackCreditsTheTimeAway) {
  behaviour->OnApplicationFocus(true);
  GameStateSystem::SetCurrentState(GameState::Game);
  // With the game state at Game and a chapter selected, leaving also saves the story state, which
  // is checked on disk below.
  ChapterSystem::OnChapterSelect(0);
  BusEvents().clear();

  const size_t writesBefore = world.Store().WriteCount();
  const double leftAt = world.DeviceClock().Now();
  Leave();
  EXPECT_EQ(world.Store().WriteCount(), writesBefore + 1);  // pause and focus loss: one save
  EXPECT_EQ(BusEvents(), Events{"BecomeOfflineAction"});
  EXPECT_FALSE(OfflineSystem::IsOnline());
  // A new store reads the file itself, so these checks fail if the data only reached memory.
  const engine::SaveStore disk = world.ReadBack();
  EXPECT_DOUBLE_EQ(disk.Load<double>(SaveKeys::OfflineSaveLastTimeOnline, 0.0), leftAt);
  EXPECT_TRUE(disk.Exists(SaveKeys::ChapterSaveCurrentStateInStory));
  EXPECT_TRUE(log->Contains("Pause:True"));
  EXPECT_TRUE(log->Contains("Focus:False"));

  struct Case {
    double secondsAway;
  };
  // The negative case sets the clock back an hour while away: the result is -3600, not clamped to
  // 0.
  for (const Case c : {Case{90.0}, Case{-3600.0}, Case{0.5}}) {
    // The first pass is already offline from the Leave above; later passes must leave again. The
    // events are cleared afterwards, so that only the return is compared.
    if (OfflineSystem::IsOnline()) Leave();
    BusEvents().clear();
    world.DeviceClock().Advance(c.secondsAway);
    ComeBack();
    EXPECT_NEAR(OfflineSystem::OfflineTime(), c.secondsAway, 1e-3) << c.secondsAway;
    EXPECT_EQ(BusEvents(), Events{"BecomeOnlineAction"}) << c.secondsAway;
  }
}

TEST_F(OfflineSystemTest, LeavingFromTheMenuKeepsOnlyTheMomentOfLeaving) {
  behaviour->OnApplicationFocus(true);
  GameStateSystem::SetCurrentState(GameState::Menu);
  Leave();
  const engine::SaveStore disk = world.ReadBack();
  EXPECT_TRUE(disk.Exists(SaveKeys::OfflineSaveLastTimeOnline));
  // Outside a running game the story keys must stay out of the file, although the time of leaving
  // is still written.
  EXPECT_FALSE(disk.Exists(SaveKeys::CurrentStoryMode));
  EXPECT_FALSE(disk.Exists(SaveKeys::ChapterSaveCurrentStateInStory));
}

TEST_F(OfflineSystemTest, TheTimeAwayMeasuredAtLaunchWaitsForTheFirstChapterOpening) {
  behaviour->OnApplicationFocus(true);
  GameStateSystem::SetCurrentState(GameState::Game);
  Leave();

  // The next launch, two minutes later.
  const double now = world.DeviceClock().Now() + 120.0;
  std::optional<CoreTestWorld> next;
  // Building the second world resets the static systems and points them at its own store and
  // clock. The fixture's behaviour pointer belongs to the first world, so the code below asks
  // OfflineSystem for the current one.
  next.emplace(world.DataDirectory(), now);
  testing::ListenToCoreRecords();
  MainManager::Initialize();
  OfflineSystem::Behaviour()->OnApplicationFocus(true);
  EXPECT_NEAR(OfflineSystem::OfflineTime(), 120.0f, 1e-3);

  BusEvents().clear();
  // Opening a chapter publishes the online record and removes the saved moment from the file,
  // while the 120 seconds stay readable in memory.
  SaveSystem::OnChapterOpenLoad();
  EXPECT_EQ(BusEvents(), Events{"BecomeOnlineAction"});
  EXPECT_NEAR(OfflineSystem::OfflineTime(), 120.0f, 1e-3);  // still there for the restored timers
  EXPECT_FALSE(next->ReadBack().Exists(SaveKeys::OfflineSaveLastTimeOnline));
}

TEST_F(OfflineSystemTest, RepeatedNotificationsOfTheSameDirectionAreIgnored) {
  behaviour->OnApplicationFocus(true);
  behaviour->OnApplicationFocus(true);
  EXPECT_EQ(BusEvents(), Events{"BecomeOnlineAction"});
  BusEvents().clear();
  // Two calls send four notifications, two pauses and two focus losses, and only the first may
  // publish.
  Leave();
  Leave();
  EXPECT_EQ(BusEvents(), Events{"BecomeOfflineAction"});
}

TEST_F(OfflineSystemTest, TheFrameLoopsNotificationsDriveLeavingAndComingBack) {
  engine::HeadlessDriver& driver = world.Driver();
  GameStateSystem::SetCurrentState(GameState::Game);
  BusEvents().clear();
  driver.Step();  // the first frame: the game starts in the foreground
  EXPECT_TRUE(OfflineSystem::IsOnline());
  EXPECT_EQ(BusEvents(), Events{"BecomeOnlineAction"});

  BusEvents().clear();
  const size_t writesBefore = world.Store().WriteCount();
  // Focus is lost before the pause here, the reverse of Leave(), and still only one save and one
  // record may result.
  driver.SetFocus(false);
  driver.SetPaused(true);
  EXPECT_EQ(world.Store().WriteCount(), writesBefore + 1);
  EXPECT_EQ(BusEvents(), Events{"BecomeOfflineAction"});

  driver.AdvanceDeviceClock(90.0);
  driver.SetPaused(false);
  driver.SetFocus(true);
  EXPECT_NEAR(OfflineSystem::OfflineTime(), 90.0f, 0.1f);
  // The list was last cleared before leaving, so it holds both directions in order.
  EXPECT_EQ(BusEvents(), (Events{"BecomeOfflineAction", "BecomeOnlineAction"}));
}

TEST_F(OfflineSystemTest, AGameThatStartsInTheBackgroundWaitsForTheFocus) {
  engine::HeadlessDriver& driver = world.Driver();
  driver.SetPaused(true);  // delivered with the first frame, before the start step
  EXPECT_FALSE(OfflineSystem::IsOnline());
  // No Step() is needed, because SetPaused delivers its notification itself. The paused start
  // published no offline record, so the online record stands alone.
  driver.SetPaused(false);
  EXPECT_TRUE(OfflineSystem::IsOnline());
  EXPECT_EQ(BusEvents(), Events{"BecomeOnlineAction"});
}

}  // namespace
}  // namespace game
