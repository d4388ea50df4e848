/*
 * Checks the travel timer without its panel: the countdown, time spent away, the early finish and
 * the saved records. A journey lives in two places, the queue that the countdown works on and the
 * current travel data, which outlasts the finish. Running out and finishing are separate steps: at
 * zero the countdown stops, but the story stays in travel mode until FinishTraveling is called.
 * The launch tests write or leave a save first and then open a world over the same folder.
 */
#include "game/timers/gps_system.hpp"

#include <gtest/gtest.h>

#include "game/story/story_lines_parser.hpp"
#include "tests/game/timers/timer_test_world.hpp"

namespace game {
namespace {

using Strings = std::vector<std::string>;
using testing::TimerEvents;

class GpsSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.OpenChapter();
    ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
  }
  // Needs a queued journey, as the pointer is not checked; after FinishTraveling there is none.
  static float Left() { return GpsSystem::CurrentTravelInQueue()->CurrentTravelTime; }
  engine::HeadlessDriver& Driver() { return world.Driver(); }

  testing::TimerTestWorld world{testing::FreshDataDirectory("gps")};
};

TEST_F(GpsSystemTest, AJourneyFromTheScriptCountsDownInRealTimeAndWaitsForTheFinishButton) {
  // Subscribes before the script line runs, otherwise the mode change and the panel request would
  // be missed.
  TimerEvents events;
  StoryLinesParser::ParseToStoryLine("$SetWalkTimer(walk_to_bridge, 60)$");
  EXPECT_EQ(events.Events(), (Strings{"Mode(Traveling)", "Show(TravelTimerPanel)"}));
  ASSERT_NE(GpsSystem::CurrentTravelInQueue(), nullptr);
  EXPECT_EQ(GpsSystem::CurrentTravelInQueue(), GpsSystem::CurrentTravelData());  // one object
  EXPECT_EQ(GpsSystem::CurrentTravelInQueue()->TravelTag, "walk_to_bridge");
  EXPECT_TRUE(GpsSystem::IsTravelTimer());

  int updates = 0;
  world.Gps().UpdateTimerAction().AddListener([&updates] { ++updates; });
  Driver().StepSeconds(30.0);
  // Half of the 60 seconds has passed. The state grows from 0 to 1 while the time left falls, so
  // 30 left of 60 is 0.5.
  EXPECT_NEAR(GpsSystem::CurrentTravelState(), 0.5f, 0.01f);
  EXPECT_NEAR(Left(), 30.0f, 0.05f);
  const int framesSoFar = updates;
  // 30 seconds at the driver's 60 frames a second make 1800 calls, with two frames of slack for
  // rounding.
  EXPECT_NEAR(framesSoFar, 30 * 60, 2);  // one call a frame

  // A second journey while travelling is ignored.
  StoryLinesParser::ParseToStoryLine("$SetWalkTimer(elsewhere, 5)$");
  EXPECT_EQ(GpsSystem::CurrentTravelInQueue()->TravelTag, "walk_to_bridge");

  // 30 + 31 goes one second past the end; the time left must stop at exactly 0 and the state at
  // exactly 1.
  Driver().StepSeconds(31.0);
  EXPECT_EQ(GpsSystem::CurrentTravelState(), 1.0f);
  EXPECT_EQ(Left(), 0.0f);
  // False although the journey is still queued: this tells whether the countdown is running, not
  // whether there is a journey.
  EXPECT_FALSE(GpsSystem::IsTravelTimer());
  const int atEnd = updates;
  Driver().StepSeconds(1.0);
  EXPECT_EQ(updates, atEnd);  // nothing more once over
  // The story still waits in travel mode.
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::Traveling);

  events.Clear();
  GpsSystem::FinishTraveling();
  EXPECT_EQ(events.Events(), (Strings{"Mode(InPerson)", "Continue"}));
  EXPECT_EQ(GpsSystem::CurrentTravelInQueue(), nullptr);
  // Only the queue is emptied. The current travel data stays in memory, and so a later save can
  // write it again.
  EXPECT_NE(GpsSystem::CurrentTravelData(), nullptr);
}

TEST_F(GpsSystemTest, TimeAwayIsCreditedAndALongJourneyAsksForANotification) {
  struct Case {
    float total;
    double before;
    double away;
    bool notified;
    // Seconds from leaving until arrival, which is the total less the time already travelled: 60 -
    // 20 = 40.
    float notifiedIn;
    float leftAfter;  // 0: over on return
  };
  // The time away comes off what was left: 40 - 10 = 30 in the second case, while 100 against 40
  // stops at 0 in the first. The 5 second journey asks for no notification, although a generic
  // wait of the same length does.
  const std::vector<Case> cases = {
      {60.0f, 20.0, 100.0, true, 40.0f, 0.0f},  // more away than left: over at once
      {60.0f, 20.0, 10.0, true, 40.0f, 30.0f},
      {300.0f, 0.0, 100.0, true, 300.0f, 200.0f},
      {5.0f, 1.0, 1.0, false, 0.0f, 3.0f},  // short journeys ask for none
  };
  for (const Case& c : cases) {
    // Each round sets off from InPerson, and the round before has finished its journey, because
    // one started during another is ignored.
    ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
    GpsSystem::SetTravelTime("route", c.total);
    Driver().StepSeconds(c.before);
    // Created after the journey has begun, so the notifications counted below come from leaving
    // alone.
    TimerEvents events;
    Driver().LeaveAndReturn(c.away);
    // Fatal on a wrong count, since the first element is read right after it.
    ASSERT_EQ(events.Notifications().size(), c.notified ? 1u : 0u) << c.total;
    if (c.notified) {
      const AddNotificationAction& notice = events.Notifications()[0];
      EXPECT_EQ(notice.SystemTag, "GPS");
      EXPECT_EQ(notice.Title, "Маршрут завершен");
      EXPECT_FALSE(notice.Text.empty());
      EXPECT_NEAR(notice.FireTimeDelayInSeconds, c.notifiedIn, 0.05f) << c.total;
    }
    if (c.leftAfter == 0.0f) {
      // Compared exactly, because a journey that ended while away is set to zero and not left near
      // it.
      EXPECT_EQ(Left(), 0.0f) << c.total;
      EXPECT_EQ(GpsSystem::CurrentTravelState(), 1.0f) << c.total;
    } else {
      EXPECT_NEAR(Left(), c.leftAfter, 0.1f) << c.total;
      EXPECT_TRUE(GpsSystem::IsTravelTimer()) << c.total;
    }
    GpsSystem::FinishTraveling();
  }
}

TEST_F(GpsSystemTest, TheMenuStopsTheCountdownAndTheResumedStoryStartsItAgain) {
  GpsSystem::SetTravelTime("route", 60.0f);
  PublisherSubscriber::Publish<SaveGameDataAction>();  // straight back to the menu, no progress yet
  Driver().StepSeconds(10.0);
  // Exactly the full length: no frame ran between the start and the stop, and the 10 seconds in
  // the menu take nothing off.
  EXPECT_EQ(Left(), 60.0f);
  EXPECT_FALSE(GpsSystem::IsTravelTimer());
  // Resumed without progress: the journey counts from its start instead of being over.
  PublisherSubscriber::Publish<CheckTravelTimerAction>();
  Driver().StepSeconds(10.0);
  // The countdown picks up the 60 seconds it was stopped at, so 10 more seconds leave 50.
  EXPECT_NEAR(Left(), 50.0f, 0.05f);
}

TEST_F(GpsSystemTest, FinishNowKeepsTheProgressAndEndsWithinFiveSeconds) {
  GpsSystem::SetTravelTime("route", 600.0f);
  // Larger frames cover the 150 seconds in 300 steps, and half a second adds up without rounding.
  Driver().SetFrameSeconds(0.5);
  Driver().StepSeconds(150.0);
  ASSERT_NEAR(GpsSystem::CurrentTravelState(), 0.25f, 0.001f);
  PublisherSubscriber::Publish<FinishTravelNowAction>();
  // The total shrinks to 5 while the share travelled stays at 0.25, so 5 * 0.75 = 3.75 seconds are
  // left.
  EXPECT_NEAR(Left(), 3.75f, 0.01f);
  EXPECT_EQ(GpsSystem::CurrentTravelInQueue()->TravelTimeInSeconds, 5.0f);
  Driver().Step();
  // One frame of half a second leaves 3.25 of 5, which is 0.35 travelled.
  EXPECT_NEAR(GpsSystem::CurrentTravelState(), 0.35f, 0.01f);
  // A little more than the 3.25 seconds left, so the journey is over well within its new length.
  Driver().StepSeconds(3.5);
  EXPECT_EQ(GpsSystem::CurrentTravelState(), 1.0f);
}

TEST_F(GpsSystemTest, FinishingDeletesTheSavedJourneyUntilTheNextSave) {
  GpsSystem::SetTravelTime("route", 60.0f);
  GpsSystem::SetSavedLastLine("narrator: walk");
  SaveSystem::SaveGameState();
  for (auto key : {SaveKeys::GpsSaveCurrentTravelData, SaveKeys::GpsSaveTravelInQueue,
                   SaveKeys::GpsSaveLastLine})
    EXPECT_TRUE(world.ReadBack().Exists(key)) << key;
  // Removes all three records from the store at once, without a save being asked for.
  GpsSystem::FinishTraveling();
  for (auto key : {SaveKeys::GpsSaveCurrentTravelData, SaveKeys::GpsSaveTravelInQueue,
                   SaveKeys::GpsSaveLastLine})
    EXPECT_FALSE(world.ReadBack().Exists(key)) << key;
  SaveSystem::SaveGameState();
  const engine::SaveStore saved = world.ReadBack();
  // The finished journey is written again because its data is still in memory. The queue and the
  // last line are empty by now, so they leave no record.
  EXPECT_TRUE(saved.Exists(SaveKeys::GpsSaveCurrentTravelData));
  EXPECT_FALSE(saved.Exists(SaveKeys::GpsSaveTravelInQueue));
  EXPECT_FALSE(saved.Exists(SaveKeys::GpsSaveLastLine));
}

TEST(GpsSystemLaunchTest, ASavedJourneyResumesInTheNextProcessWithTheTimeAwayCredited) {
  const std::filesystem::path folder = testing::FreshDataDirectory("gps-launch");
  // Kept outside the block so that the second world's clock can start 100 seconds after the first
  // one was left.
  double leftAt = 0.0;
  {
    testing::TimerTestWorld first(folder);
    first.OpenChapter();
    GpsSystem::SetTravelTime("walk_to_bridge", 400.0f);
    GpsSystem::SetSavedLastLine("narrator: walk");
    first.Driver().SetFrameSeconds(0.5);
    first.Driver().StepSeconds(100.0);
    first.Driver().SetFocus(false);  // leaving saves the game state and the time
    leftAt = first.DeviceClock().Now();
  }
  testing::TimerTestWorld second(folder, leftAt + 100.0);
  second.OpenChapter();
  const auto queued = GpsSystem::CurrentTravelInQueue();
  ASSERT_NE(queued, nullptr);
  EXPECT_NE(queued, GpsSystem::CurrentTravelData());  // separate records after a load
  EXPECT_EQ(queued->TravelTag, "walk_to_bridge");
  // 400 less 100 travelled and 100 away. Only the queued record is checked, as it is the one the
  // countdown uses.
  EXPECT_NEAR(queued->CurrentTravelTime, 200.0f, 0.6f);
  EXPECT_EQ(GpsSystem::SavedLastLine(), "narrator: walk");
  EXPECT_TRUE(GpsSystem::IsTravelTimer());
  second.Driver().SetFrameSeconds(0.5);
  // 201 seconds outlast the 200 left together with the 0.6 allowed above.
  second.Driver().StepSeconds(201.0);
  EXPECT_EQ(GpsSystem::CurrentTravelState(), 1.0f);
}

TEST(GpsSystemLaunchTest, ADamagedSavedJourneyIsReportedAndTheRestLoads) {
  const std::filesystem::path folder = testing::FreshDataDirectory("gps-damaged");
  {
    engine::SaveStore store(folder);
    // The tag is a number where a text belongs, and the times are absent. The second record is
    // sound, which shows that one bad record does not stop the other from loading.
    store.SaveJson(SaveKeys::GpsSaveTravelInQueue, nlohmann::json{{"TravelTag", 3}});
    store.Save(SaveKeys::GpsSaveCurrentTravelData,
               SaveTravelData(TravelData{"route", 60.0f, 20.0f}));
  }
  testing::TimerTestWorld world(folder);
  // Captures from before the chapter opens, because the damaged record is met while loading.
  engine::ScopedLogCapture log;
  world.OpenChapter();
  EXPECT_EQ(GpsSystem::CurrentTravelInQueue(), nullptr);
  ASSERT_NE(GpsSystem::CurrentTravelData(), nullptr);
  // The time left is as stored: there is no queued journey for time to be taken from.
  EXPECT_EQ(GpsSystem::CurrentTravelData()->CurrentTravelTime, 20.0f);
  EXPECT_TRUE(log->Contains("Timers: the saved record \"GSTIQ\" is damaged and is ignored"));
}

TEST(GpsSystemLaunchTest, AJourneyWhoseRecordIsNotSavedCountsAsArrived) {
  const std::filesystem::path folder = testing::FreshDataDirectory("gps-lost");
  {
    engine::SaveStore store(folder);
    store.Save(SaveKeys::CurrentStoryMode, StoryMode::Traveling);
  }
  testing::TimerTestWorld world(folder);
  // Puts the story in travel mode before the chapter opens, with no journey record in the folder.
  // Loading then has to queue a journey that is already over, or nothing could take the story on.
  ChapterSystem::SetCurrentStoryMode(StoryMode::Traveling);
  engine::ScopedLogCapture log;
  world.OpenChapter();
  ASSERT_NE(GpsSystem::CurrentTravelInQueue(), nullptr);
  world.Driver().Step();
  EXPECT_EQ(GpsSystem::CurrentTravelState(), 1.0f);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "the journey counts as over"));
  GpsSystem::FinishTraveling();
  EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::InPerson);
}

}  // namespace
}  // namespace game
