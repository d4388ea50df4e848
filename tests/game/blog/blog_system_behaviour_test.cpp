/*
 * Tests the blog's clock: a queued post counts down and goes out, then its comments follow one at
 * a time after random pauses. QueuePost puts a post in the queue, the headless driver supplies
 * frames, focus changes and time away, and the tests read the result from BlogSystem. The two
 * timers treat absence differently: time out of focus counts for a running post countdown but not
 * for a comment pause, and saving for the menu stops both until they are resumed.
 */
#include "game/blog/blog_system_behaviour.hpp"

#include <gtest/gtest.h>

#include "engine/save/save_store.hpp"
#include "game/core/save_keys.hpp"
#include "tests/game/blog/blog_test_world.hpp"

namespace game {
namespace {

using Strings = std::vector<std::string>;
using testing::BlogEvents;
using testing::Names;
using testing::WritePost;

// The game in a chapter in blog mode, online, with offline tracking running.
class BlogTimingTest : public ::testing::Test {
 protected:
  // Offline tracking starts before the first frame, so that it is already running when that frame
  // brings focus.
  void SetUp() override {
    testing::LoadBlogSheets();
    OfflineSystem::Initialize();
    world.OpenChapter();
    world.Driver().Step();  // the first frame counts as gaining focus
    ChapterSystem::SetCurrentStoryMode(StoryMode::Blog);
  }
  // Writes a post and moves it to the queue with the given countdown in seconds. Three comments
  // are attached unless a test asks for others.
  void QueuePost(float seconds,
                 const Strings& comments = {"@a: c_plain", "@b: c_plain", "@c: c_plain"}) {
    WritePost("Пост", {"Строка"}, comments);
    BlogSystem::SetCurrentPublicationInQueue(seconds);
  }
  bool IsOut() const { return !BlogSystem::PublicationsList().empty(); }
  size_t PostedComments() const {
    // The list is empty until the post is out, and calling front() on an empty vector is
    // undefined, hence the check first.
    return IsOut() ? BlogSystem::PublicationsList().front().PostedCommentsList.size() : 0;
  }
  engine::HeadlessDriver& Driver() { return world.Driver(); }

  testing::BlogTestWorld world{testing::FreshDataDirectory("blog-timing")};
};

TEST_F(BlogTimingTest, StartingTheBlogCreatesItsPerFrameObjectOnce) {
  // The reset makes the first Initialize below a real start; the second must then find the object
  // and do nothing, which leaves one log entry for two calls.
  BlogSystem::ResetForTests();
  engine::ScopedLogCapture log;
  BlogSystem::Initialize();
  BlogSystem::Initialize();
  EXPECT_EQ(log->Entries().size(), 1u);
  EXPECT_TRUE(log->Contains("BlogSystemBehaviour is initialized."));
  ASSERT_NE(BlogSystem::Behaviour(), nullptr);
  EXPECT_EQ(BlogSystem::Behaviour()->GetNode().Name(), "Blog System Behaviour");
}

TEST_F(BlogTimingTest, AQueuedPostGoesOutAfterItsTimeAndItsCommentsFollowOneByOne) {
  QueuePost(60.0f);
  // Recording begins after the post is queued, so the events compared below come only from its
  // going out.
  BlogEvents events;
  Driver().StepSeconds(59.5);
  EXPECT_FALSE(IsOut());
  EXPECT_GT(BlogSystem::PublicationInQueueRemainTime(), 0.0f);
  // Stepped to the very frame it goes out: the comments' pauses are timed from there.
  ASSERT_TRUE(Driver().StepUntil([&] { return IsOut(); }, 60));
  EXPECT_FALSE(BlogSystem::IsPublicationInQueue());
  EXPECT_EQ(events.Events(), (Strings{"LastLine", "Show(BlogPanel,highlight Пост)"}));

  // Each comment waits its own pause of 15 to 24 seconds (and a frame).
  engine::ScopedLogCapture log;
  for (size_t shown = 1; shown <= 3; ++shown) {
    int frames = 0;
    // The comma operator counts a frame on each test of the condition and then returns the
    // comparison. The limit of 1800 frames only stops a comment that never comes.
    ASSERT_TRUE(Driver().StepUntil([&] { return ++frames, PostedComments() == shown; }, 60 * 30));
    const double seconds = frames * Driver().FrameSeconds();
    EXPECT_GE(seconds, 15.0) << shown;
    EXPECT_LT(seconds, 25.1) << shown;
  }
  EXPECT_TRUE(BlogSystem::PublicationsList().front().IsDirty);
  // With no comment left to publish, the pause stays at zero; a new one is not begun.
  EXPECT_EQ(world.Behaviour().CommentPauseLeft(), 0.0f);
  EXPECT_TRUE(log->Contains("BlogSystemBehaviour: AreAnyCommentsInQueue: True"));
  EXPECT_EQ(log->Entries().back().Text, "BlogSystemBehaviour: AreAnyCommentsInQueue: False");
}

TEST_F(BlogTimingTest, TimeAwayIsCreditedToTheQueuedPost) {
  QueuePost(60.0f);
  Driver().StepSeconds(10.0);
  BlogEvents events;
  Driver().LeaveAndReturn(100.0);
  ASSERT_EQ(events.Notifications().size(), 1u);
  const AddNotificationAction& notice = events.Notifications()[0];
  EXPECT_EQ(notice.SystemTag, "Blog");
  EXPECT_EQ(notice.Title, "Пост опубликован!");
  EXPECT_EQ(notice.Text,
            "Мирела, ваш пост теперь доступен подписчикам! Спасибо, что вы с Vezurovivой!");
  // The notice is due when the countdown would end: 60 seconds less the 10 already run.
  EXPECT_NEAR(notice.FireTimeDelayInSeconds, 50.0f, 0.1f);
  // Back with about -50 s left: out at the next step of the countdown.
  Driver().Step();
  EXPECT_TRUE(IsOut());
}

TEST_F(BlogTimingTest, AfterAVisitToTheMenuTheResumeStartsTheQueuedPostAndTheCommentsAgain) {
  QueuePost(20.0f, {"@a: c_plain", "@b: c_plain"});
  Driver().StepSeconds(5.0);
  PublisherSubscriber::Publish<SaveGameDataAction>();  // the player leaves for the menu
  Driver().StepSeconds(30.0);
  // 20 seconds less 5 leave 15, and the 30 spent in the menu take nothing away.
  EXPECT_NEAR(BlogSystem::PublicationInQueueRemainTime(), 15.0f, 0.1f);
  PublisherSubscriber::Publish<CheckBlogQueuesAction>();  // and resumes the chapter
  Driver().StepSeconds(15.5);
  ASSERT_TRUE(IsOut());

  Driver().StepSeconds(5.0);
  const float pause = world.Behaviour().CommentPauseLeft();
  // The shortest pause is 15 seconds and at most about 5.5 of it have run, so the step of pause -
  // 1 below stays positive.
  ASSERT_GT(pause, 5.0f);
  PublisherSubscriber::Publish<SaveGameDataAction>();
  Driver().StepSeconds(30.0);
  EXPECT_EQ(PostedComments(), 0u);
  // Resumed twice over: the pause still counts down once, from where it stopped.
  PublisherSubscriber::Publish<CheckBlogQueuesAction>();
  PublisherSubscriber::Publish<CheckBlogQueuesAction>();
  // Two timers running together would use up the pause in half the time and post the comment
  // before this step ends.
  Driver().StepSeconds(pause - 1.0f);
  EXPECT_EQ(PostedComments(), 0u);
  Driver().StepSeconds(1.5);
  EXPECT_EQ(PostedComments(), 1u);
}

TEST_F(BlogTimingTest, AQueuedPostWaitsForTheGameStateBeforeGoingOut) {
  QueuePost(5.0f);
  GameStateSystem::SetCurrentState(GameState::Menu);
  // The 5 seconds run out in the menu, so the state alone holds the post back; two frames in the
  // Game state then suffice.
  Driver().StepSeconds(10.0);
  EXPECT_FALSE(IsOut());
  GameStateSystem::SetCurrentState(GameState::Game);
  Driver().Step(2);
  EXPECT_TRUE(IsOut());
}

TEST_F(BlogTimingTest, ACommentPauseResumesWhereItStoppedHoweverLongTheGameWasAway) {
  QueuePost(0.5f, {"@a: c_plain", "@b: c_plain"});
  Driver().StepSeconds(1.0);
  ASSERT_TRUE(IsOut());
  const float pause = world.Behaviour().CommentPauseLeft();
  // The post goes out after about half a second, so a pause of 15 seconds or more has lost only
  // the other half by now.
  ASSERT_GE(pause, 14.0f);
  Driver().StepSeconds(pause - 7.0f);
  const float left = world.Behaviour().CommentPauseLeft();
  EXPECT_NEAR(left, 7.0f, 0.1f);

  BlogEvents events;
  Driver().LeaveAndReturn(1000.0);
  EXPECT_TRUE(events.Notifications().empty());  // nothing counts down
  // The 1000 seconds away are not taken from the pause, unlike time away from a queued post.
  EXPECT_NEAR(world.Behaviour().CommentPauseLeft(), left, 0.05f);
  EXPECT_EQ(PostedComments(), 0u);
  // About 7 seconds are left, so 6.5 must not be enough and one more second must be.
  Driver().StepSeconds(6.5);
  EXPECT_EQ(PostedComments(), 0u);
  Driver().StepSeconds(1.0);
  EXPECT_EQ(PostedComments(), 1u);
}

TEST_F(BlogTimingTest, ReturningToTheMenuStopsTheCountdownUntilTheGameIsBack) {
  QueuePost(20.0f);
  Driver().StepSeconds(5.0);
  PublisherSubscriber::Publish<SaveGameDataAction>();
  const float left = BlogSystem::PublicationInQueueRemainTime();
  Driver().StepSeconds(30.0);
  EXPECT_FALSE(IsOut());
  // Exact equality is intended: a stopped countdown leaves the value untouched.
  EXPECT_EQ(BlogSystem::PublicationInQueueRemainTime(), left);
  // Regaining focus restarts the countdown by itself; no CheckBlogQueuesAction is sent here.
  Driver().LeaveAndReturn(1.0);
  Driver().StepSeconds(left);
  EXPECT_TRUE(IsOut());
}

TEST_F(BlogTimingTest, PublishNowSendsTheQueuedPostAtOnce) {
  QueuePost(600.0f);
  Driver().StepSeconds(1.0);
  BlogEvents events;
  PublisherSubscriber::Publish<PublishQueuedPublicationNowAction>();
  EXPECT_TRUE(IsOut());
  EXPECT_FALSE(world.Behaviour().IsPublicationTimerRunning());
  // With the timer stopped there is no moment to announce, so leaving the game must not schedule a
  // notice.
  Driver().LeaveAndReturn(10.0);
  EXPECT_TRUE(events.Notifications().empty());
  // A second press with nothing queued publishes nothing.
  PublisherSubscriber::Publish<PublishQueuedPublicationNowAction>();
  EXPECT_EQ(Names(BlogSystem::PublicationsList()), Strings{"Пост"});
}

TEST_F(BlogTimingTest, ARestartedProcessCreditsTheTimeTheGameWasClosed) {
  QueuePost(300.0f);
  Driver().StepSeconds(100.0);
  Driver().SetFocus(false);  // the game goes to the background and is saved
  const std::filesystem::path folder = world.DataDirectory();
  const double closedAt = world.DeviceClock().Now();

  testing::BlogTestWorld next(folder);
  // The new process's clock is set before tracking starts and the first frame runs, so the gap
  // since closing is known when the save is loaded.
  next.DeviceClock().Set(closedAt + 150.0);
  OfflineSystem::Initialize();
  next.Driver().Step();
  SaveSystem::GameLaunchLoad();
  next.OpenChapter();
  // 300 seconds less 100 played and 150 closed leave 50.
  EXPECT_NEAR(BlogSystem::PublicationInQueueRemainTime(), 50.0f, 0.5f);
  next.Driver().StepSeconds(51.0);
  EXPECT_EQ(Names(BlogSystem::PublicationsList()), Strings{"Пост"});
}

// A post that moves on is never on disk in neither place: a choice's move goes with the frame's
// checkpoint (the disk keeps the post being written until then), the countdown's at once.
TEST_F(BlogTimingTest, APostThatMovesOnIsOnDiskInOnePlaceWhateverTheMoment) {
  // A new store on the same folder sees only what has reached the disk, not what the running game
  // still holds in memory.
  const auto read = [&] { return engine::SaveStore(world.DataDirectory()); };
  const auto onDisk = [&] {
    Driver().Step();
    GameServices::Store().Flush();  // the checkpoint is written on the store's writer thread
    return read();
  };
  WritePost("Пост", {"Строка"}, {"@a: c_plain"});
  // The post being written is put on disk first, so the check after queueing can tell that it
  // stays there until the checkpoint.
  GameServices::Store().Save(SaveKeys::BlogSaveCurrentPublication,
                             BlogSystem::CurrentPublication());
  BlogSystem::SetCurrentPublicationInQueue(60.0f);
  EXPECT_TRUE(read().Exists(SaveKeys::BlogSaveCurrentPublication));
  {
    const engine::SaveStore disk = onDisk();
    EXPECT_FALSE(disk.Exists(SaveKeys::BlogSaveCurrentPublication));
    EXPECT_EQ(
        disk.Load(SaveKeys::BlogSavedCurrentPublicationInQueue, PublicationData{}).PublicationName,
        "Пост");
  }
  ASSERT_TRUE(Driver().StepUntil([&] { return IsOut(); }, 61 * 60));
  {
    // This reads without a step or a flush, because the countdown's move has to be on disk
    // already.
    const engine::SaveStore disk = read();
    EXPECT_FALSE(disk.Exists(SaveKeys::BlogSavedCurrentPublicationInQueue));
    EXPECT_EQ(Names(disk.Load(SaveKeys::BlogSavePublicationsList, std::vector<PublicationData>{})),
              Strings{"Пост"});
  }
  WritePost("Сразу", {"Строка"});
  // This post skips the queue, and its move waits for the frame's checkpoint, so it is read
  // through onDisk.
  BlogSystem::PublishCurrentPublication();
  const engine::SaveStore disk = onDisk();
  EXPECT_FALSE(disk.Exists(SaveKeys::BlogSaveCurrentPublication));
  EXPECT_EQ(Names(disk.Load(SaveKeys::BlogSavePublicationsList, std::vector<PublicationData>{})),
            (Strings{"Пост", "Сразу"}));
}

}  // namespace
}  // namespace game
