/*
 * Checks the scripted wait from start to end: how the remaining time is worded, how the panel
 * follows the countdown, what a watched advert takes off, and what survives in the save. The
 * fixture tests share one opened chapter and build the panel on first use. They start a wait
 * through the script or SetGenericTimerTime, move time with the driver, then compare the queued
 * timer, the panel and the recorded events. The launch tests use no fixture, because they prepare
 * a folder first and then open a world over it.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/story/story_lines_parser.hpp"
#include "game/timers/build_timer_panels.hpp"
#include "game/timers/generic_timer_panel.hpp"
#include "game/timers/generic_timer_system.hpp"
#include "game/ui/remaining_time_text.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_builder.hpp"
#include "tests/game/timers/timer_test_world.hpp"

namespace game {
namespace {

using Strings = std::vector<std::string>;
using testing::TimerEvents;

TEST(RemainingTimeTextTest, ShowsHoursMinutesAndSecondsWithTwoDigitsAtLeast) {
  // Fractions are dropped, not rounded: 59.99 still reads 59 seconds, and 3725.4 is 1 hour, 2
  // minutes and 5 seconds. Negative time reads as zero. Two digits is only the minimum, so 360000
  // / 3600 gives the three-digit hour 100.
  const std::vector<std::pair<float, std::string>> cases = {
      {3725.4f, "Осталось: 01:02:05"},
      {90061.0f, "Осталось: 25:01:01"},  // a day and more stays in hours
      {59.99f, "Осталось: 00:00:59"},
      {0.0f, "Осталось: 00:00:00"},
      {-3.0f, "Осталось: 00:00:00"},
      {360000.0f, "Осталось: 100:00:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(RemainingTimeText(seconds), text) << seconds;
}

class GenericTimerTest : public ::testing::Test {
 protected:
  // Each test begins in InPerson, so the switch to GenericTimer when a wait starts shows up as a
  // mode event.
  void SetUp() override {
    world.OpenChapter();
    ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
  }
  // Reads through the queue pointer without a check, so it may be used only while a wait is
  // queued; FinishTimer leaves that pointer null.
  static float Left() { return GenericTimerSystem::GenericTimerInQueue()->CurrentGenericTimerTime; }
  engine::HeadlessDriver& Driver() { return world.Driver(); }

  // The advert module with adverts on, its service started and one advert loaded.
  void LoadAdvert() {
    engine::Node& node = world.Scene().CreateNode("Advertising Manager Behaviour");
    // The node stays inactive until the settings are assigned, so that the manager already has
    // them when activation starts the advert service.
    node.SetActive(false);
    auto& manager = node.AddComponent<AdvertisingManager>();
    manager.settings = AdvertisingSettings{true, true, "game-id", "rewarded", 30.0f};
    node.SetActive(true);
    advertListener = world.services.adverts.listener;
    // A fatal gtest assertion returns from the function it stands in, so this helper must return
    // void, and the listener is checked before the calls through it.
    ASSERT_NE(advertListener, nullptr);
    advertListener->OnInitializationComplete();
    // The id has to be the one given in the settings above, since that is the advert the manager
    // shows and loads.
    advertListener->OnAdvertLoaded("rewarded");
  }
  // Built on the first call and then reused, so a test may start its wait before any panel exists.
  // That is why the tests call ShowPanel themselves.
  GenericTimerPanel& Panel() {
    if (!panel) {
      engine::Node& root = world.Scene().CreateNode("UI");
      panel = &BuildGenericTimerPanel(root, ui);
    }
    return *panel;
  }

  testing::TimerTestWorld world{testing::FreshDataDirectory("generic-timer")};
  // Declared before the builder, which is initialised from it; members are constructed in the
  // order of declaration.
  Theme theme = Theme::Defaults();
  UiBuilder ui{theme};
  GenericTimerPanel* panel = nullptr;
  engine::AdvertListener* advertListener = nullptr;
};

TEST_F(GenericTimerTest, AWaitFromTheScriptRunsOutAndTheFinishButtonTakesTheStoryOn) {
  // Must exist before the script line is parsed, because it records only what is published while
  // it is subscribed.
  TimerEvents events;
  StoryLinesParser::ParseToStoryLine("$SetGenericTimer(saturday, 10)$");
  EXPECT_EQ(events.Events(), (Strings{"Mode(GenericTimer)", "Show(GenericTimerPanel)"}));
  Panel().ShowPanel({}, false);
  EXPECT_FALSE(Panel().finishButton->ActiveSelf());
  EXPECT_TRUE(Panel().skipForRvButton->GetNode().ActiveSelf());
  Driver().StepSeconds(4.5);
  // 4.5 of 10 seconds have passed, so the bar stands at 0.45. The 5.5 seconds left read as 5, as
  // the fraction is dropped.
  EXPECT_NEAR(Panel().genericTimerProgressBar->FillAmount(), 0.45f, 0.01f);
  EXPECT_EQ(Panel().timerStateText->Text(), "Осталось: 00:00:05");
  // 4.5 + 6 overshoots the 10 seconds, and the bar must still stop at exactly 1. Reaching the end
  // also swaps the skip button and the time text for the finish button and ends the panel's
  // listening.
  Driver().StepSeconds(6.0);
  EXPECT_EQ(Panel().genericTimerProgressBar->FillAmount(), 1.0f);
  EXPECT_TRUE(Panel().finishButton->ActiveSelf());
  EXPECT_FALSE(Panel().timerStateText->GetNode().ActiveSelf());
  EXPECT_FALSE(Panel().skipForRvButton->GetNode().ActiveSelf());
  EXPECT_FALSE(Panel().IsListening());

  events.Clear();
  ASSERT_TRUE(Driver().Click(*Panel().finishButton));
  // The mode changes before the story is told to go on, and the list holds nothing else because it
  // was cleared just before the click.
  EXPECT_EQ(events.Events(), (Strings{"Mode(InPerson)", "Continue"}));
  EXPECT_FALSE(Panel().IsVisible());
  EXPECT_EQ(GenericTimerSystem::GenericTimerInQueue(), nullptr);
}

TEST_F(GenericTimerTest, AShortWaitOffersNoSkipAndEveryWaitAsksForANotificationWhenLeft) {
  // The two lengths stand on either side of the skip limit: 5 seconds is not over it, 10 is. The
  // notification is asked for in both cases.
  for (float total : {5.0f, 10.0f}) {
    ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
    GenericTimerSystem::SetGenericTimerTime("queue", total);
    Panel().ShowPanel({}, false);
    EXPECT_EQ(Panel().skipForRvButton->GetNode().ActiveSelf(), total > 5.0f) << total;
    Driver().StepSeconds(1.0);
    TimerEvents events;
    Driver().LeaveAndReturn(2.0);
    ASSERT_EQ(events.Notifications().size(), 1u) << total;
    const AddNotificationAction& notice = events.Notifications()[0];
    EXPECT_EQ(notice.SystemTag, "GenericTimer");
    EXPECT_EQ(notice.Title, "\"Zivor Evazo\"");
    // The size counts bytes: 11 for the words and the space, 2 for the quotation marks. A
    // lookalike Cyrillic letter takes two bytes in UTF-8 and would make the title longer.
    EXPECT_EQ(notice.Title.size(), 13u);
    EXPECT_EQ(notice.Text, "Ваша очередь подошла. Спасибо, что подождали!");
    // With a total of 10, one second has run, so the notification is due in 9. The 2 seconds away
    // are then taken off as well, which leaves 7.
    EXPECT_NEAR(notice.FireTimeDelayInSeconds, total - 1.0f, 0.05f);
    EXPECT_NEAR(Left(), total - 3.0f, 0.05f);
    // Empties the queue so that the next length starts a wait of its own.
    GenericTimerSystem::FinishTimer();
  }
}

TEST_F(GenericTimerTest, AWatchedAdvertTakesAFifthOffAndASkippedOneChangesNothing) {
  LoadAdvert();
  GenericTimerSystem::SetGenericTimerTime("queue", 100.0f);
  // Half a second is exact in binary, so 60 such frames take exactly 30 seconds off and leave 70
  // for the narrow tolerances below.
  Driver().SetFrameSeconds(0.5);
  Driver().StepSeconds(30.0);
  // Held still (back to the menu) so the seconds are exact; a skip then counts once resumed.
  PublisherSubscriber::Publish<SaveGameDataAction>();
  Driver().SetFrameSeconds(1.0 / 60.0);
  Panel().ShowPanel({}, false);
  Driver().Step();
  ASSERT_TRUE(Panel().skipForRvButton->IsInteractable());
  ASSERT_TRUE(Driver().Click(Panel().skipForRvButton->GetNode()));
  // The skip button only opens the explanation and counts the opening; the advert is shown by the
  // Watch Button inside it.
  EXPECT_TRUE(Panel().watchSkipTimerExplanationPanel->ActiveSelf());
  EXPECT_EQ(Panel().SkipTimeExplanationPanelOpenedTimes(), 1);

  struct Case {
    engine::AdvertCompletion completion;
    float leftAfter;
    bool explanationStays;
    // The calls the advert backend receives between the click on the Watch Button and the end of
    // the show.
    Strings newCalls;
  };
  // Only Completed earns the reduction, closes the explanation and loads the next advert. After
  // the other two outcomes the explanation stays open, so the next round can click the Watch
  // Button again straight away.
  const std::vector<Case> cases = {
      {engine::AdvertCompletion::Skipped, 70.0f, true, {"show:rewarded"}},
      {engine::AdvertCompletion::Unknown, 70.0f, true, {"show:rewarded"}},
      {engine::AdvertCompletion::Completed, 50.0f, false, {"show:rewarded", "load:rewarded"}},
  };
  for (const Case& c : cases) {
    // The backend's list grows through the whole test, so its length is noted here and only the
    // part added in this round is compared.
    const size_t calls = world.services.adverts.calls.size();
    ASSERT_TRUE(Driver().Click("Watch Button"));
    EXPECT_TRUE(Panel().IsWaitingForAdvert());
    advertListener->OnShowStarted("rewarded");
    // Game time stands still while the advert is on screen and runs again once it completes,
    // whatever the outcome.
    EXPECT_EQ(world.Driver().GetEngine().GetTime().TimeScale(), 0.0f);
    advertListener->OnShowComplete("rewarded", c.completion);
    EXPECT_EQ(world.Driver().GetEngine().GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(Panel().IsWaitingForAdvert());
    EXPECT_NEAR(Left(), c.leftAfter, 0.001f);
    EXPECT_EQ(Panel().watchSkipTimerExplanationPanel->ActiveSelf(), c.explanationStays);
    EXPECT_EQ(Strings(world.services.adverts.calls.begin() + static_cast<long>(calls),
                      world.services.adverts.calls.end()),
              c.newCalls);
  }
  // A second success leaves another fifth less.
  ASSERT_TRUE(Driver().Click(Panel().skipForRvButton->GetNode()));
  ASSERT_TRUE(Driver().Click("Watch Button"));
  advertListener->OnShowComplete("rewarded", engine::AdvertCompletion::Completed);
  // The fifth is taken from the full length, not from what is left: 100 / 5 = 20, so 50 becomes
  // 30. A fifth of the remaining 50 would have left 40.
  EXPECT_NEAR(Left(), 30.0f, 0.001f);
  EXPECT_EQ(Panel().SkipTimeExplanationPanelOpenedTimes(), 2);
  // Sets the held countdown going again. It runs on from the reduced time, 30 - 10 = 20, so the
  // reduction is not lost on resuming.
  PublisherSubscriber::Publish<CheckGenericTimerAction>();
  Driver().StepSeconds(10.0);
  EXPECT_NEAR(Left(), 20.0f, 0.1f);
}

TEST_F(GenericTimerTest, TheSkipButtonWaitsForALoadedAdvert) {
  GenericTimerSystem::SetGenericTimerTime("queue", 100.0f);
  Panel().ShowPanel({}, false);
  Driver().Step();
  EXPECT_FALSE(Panel().skipForRvButton->IsInteractable());  // adverts never started
  TimerEvents events;
  // Published directly because the button cannot be pressed; with no advert service started, the
  // backend must still receive no call.
  PublisherSubscriber::Publish<RewardedAdShownAction>();
  EXPECT_TRUE(world.services.adverts.calls.empty());
}

TEST_F(GenericTimerTest, FinishingDeletesTheSavedTimerAndTheNextLaunchRestoresNone) {
  GenericTimerSystem::SetGenericTimerTime("queue", 60.0f);
  // Gives the third key something to store; all three must exist before their deletion can prove
  // anything.
  GenericTimerSystem::SetSavedLastLine("narrator: wait");
  SaveSystem::SaveGameState();
  const std::vector<std::string_view> keys = {SaveKeys::GenericTimerSaveCurrentGenericTimerData,
                                              SaveKeys::GenericTimerSaveGenericTimerInQueue,
                                              SaveKeys::GenericTimerSaveLastLine};
  for (auto key : keys) EXPECT_TRUE(world.ReadBack().Exists(key)) << key;
  GenericTimerSystem::FinishTimer();
  // No save is made in between, so FinishTimer itself has to remove the records from the store.
  for (auto key : keys) EXPECT_FALSE(world.ReadBack().Exists(key)) << key;
}

TEST(GenericTimerLaunchTest, ASavedWaitResumesInTheNextProcessWithTheTimeAwayCredited) {
  const std::filesystem::path folder = testing::FreshDataDirectory("generic-launch");
  // Carries the first world's clock out of the block. That world must be gone before the second
  // opens, because the timer systems are static and shared by both.
  double leftAt = 0.0;
  {
    testing::TimerTestWorld first(folder);
    first.OpenChapter();
    GenericTimerSystem::SetGenericTimerTime("saturday", 400.0f);
    first.Driver().SetFrameSeconds(0.5);
    first.Driver().StepSeconds(100.0);
    first.Driver().SetFocus(false);
    leftAt = first.DeviceClock().Now();
  }
  testing::TimerTestWorld second(folder, leftAt + 100.0);
  second.OpenChapter();
  ASSERT_NE(GenericTimerSystem::GenericTimerInQueue(), nullptr);
  EXPECT_EQ(GenericTimerSystem::GenericTimerInQueue()->GenericTimerTag, "saturday");
  // 400 less 100 played and 100 away leaves 200. The tolerance is a little wider than one frame of
  // half a second.
  EXPECT_NEAR(GenericTimerSystem::GenericTimerInQueue()->CurrentGenericTimerTime, 200.0f, 0.6f);
  EXPECT_TRUE(GenericTimerSystem::Behaviour()->IsGenericTimer());
}

// A crash right after a wait finished used to leave a save whose mode still waits while the
// timer's records are deleted: every later launch sat in an empty room. The wait counts as
// over instead, and its finish button takes the story on.
TEST(GenericTimerLaunchTest, AWaitWhoseTimerIsNotSavedCountsAsOver) {
  for (const bool totalKept : {true, false}) {
    SCOPED_TRACE(totalKept ? "the timer's length is kept" : "nothing of the timer is kept");
    const std::filesystem::path folder = testing::FreshDataDirectory("generic-lost");
    {
      // The block closes this store before the world opens the same folder.
      engine::SaveStore store(folder);
      store.Save(SaveKeys::CurrentStoryMode, StoryMode::GenericTimer);
      if (totalKept)
        store.Save(SaveKeys::GenericTimerSaveCurrentGenericTimerData,
                   SaveGenericTimerData(GenericTimerData{"saturday", 30.0f, 12.0f}));
    }
    testing::TimerTestWorld world(folder);
    ChapterSystem::SetCurrentStoryMode(StoryMode::GenericTimer);
    // Starts before the chapter opens, so that a warning written while loading is captured too.
    engine::ScopedLogCapture log;
    world.OpenChapter();
    const auto queued = GenericTimerSystem::GenericTimerInQueue();
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->CurrentGenericTimerTime, 0.0f);
    // A known length is kept, and the 12 seconds that were left are dropped to 0. With nothing
    // known the length becomes 1, so the state still comes out as a finished wait.
    EXPECT_EQ(queued->GenericTimerTimeInSeconds, totalKept ? 30.0f : 1.0f);
    world.Driver().Step();
    EXPECT_EQ(GenericTimerSystem::CurrentGenericTimerState(), 1.0f);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "the wait counts as over"));
    GenericTimerSystem::FinishTimer();
    EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::InPerson);
  }
}

TEST(GenericTimerLaunchTest, SavedLengthsOutsideAnyWaitAreADamagedRecord) {
  const std::filesystem::path folder = testing::FreshDataDirectory("generic-huge");
  {
    engine::SaveStore store(folder);
    // Written as raw JSON because 1e300 is far beyond the range of a float and could not pass
    // through the timer's own type. The story mode is not set to wait here, unlike in the test
    // above, and the queue stays empty.
    store.SaveJson(
        SaveKeys::GenericTimerSaveGenericTimerInQueue,
        nlohmann::json::parse(R"({"GenericTimerTag": "t", "GenericTimerTimeInSeconds": 1e300,
                                             "CurrentGenericTimerTime": 5})"));
  }
  testing::TimerTestWorld world(folder);
  engine::ScopedLogCapture log;
  world.OpenChapter();
  EXPECT_EQ(GenericTimerSystem::GenericTimerInQueue(), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "GTSTIQ"));
}

}  // namespace
}  // namespace game
