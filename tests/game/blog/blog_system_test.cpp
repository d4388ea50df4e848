/*
 * Drives the static BlogSystem through the life of a post and checks its memory, its saved keys
 * and the events it sends. WritePost fills the current post; from there
 * SetCurrentPublicationInQueue moves it to the single queue slot with a countdown, or
 * PublishCurrentPublication puts it straight into the published list. Comments travel along as
 * waiting entries until PublishCommentFromQueue posts them one by one. Blog state is global, so
 * the fixture's world resets it for each test, and a second world over the same folder stands for
 * a relaunch.
 */
#include "game/blog/blog_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/blog/blog_system_helper.hpp"
#include "game/core/save_keys.hpp"
#include "tests/game/blog/blog_test_world.hpp"

namespace game {
namespace {

using Strings = std::vector<std::string>;
using testing::BlogEvents;
using testing::Names;
using testing::WritePost;

class BlogSystemTest : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture, world included, before it calls SetUp, so the sheets are loaded
  // on top of a freshly reset blog. Without them the codes in comment lines, such as c_plain,
  // would have no Russian text to turn into.
  void SetUp() override { testing::LoadBlogSheets(); }
  testing::BlogTestWorld world{testing::FreshDataDirectory("blog-system")};
};

// "@member:text" of each comment with its replies in brackets.
std::string Tree(const std::vector<CommentsForm>& comments) {
  std::string text;
  for (const CommentsForm& c : comments) {
    // Each recursive call starts with an empty text, so the space goes between siblings and not
    // after an opening bracket. The space after the colon in the expected strings is part of
    // CommentText: "@a" + ":" + " Просто" gives "@a: Просто".
    if (!text.empty()) text += " ";
    text += c.MemberName + ":" + c.CommentText;
    if (!c.ChildComments.empty()) text.append("[").append(Tree(c.ChildComments)).append("]");
  }
  return text;
}

// Zero or one dot starts a new top-level comment; two or more make the line a reply to the comment
// just before it. That is why "@a", "..@b", "..@c" nests c under b although both have two dots,
// and why the dotless "@d" ends the first branch so that "..@e" answers @d.
TEST_F(BlogSystemTest, CommentLinesBecomeATreeByTheirLeadingDots) {
  struct Case {
    Strings lines;
    std::string tree;
  };
  const std::vector<Case> cases = {
      {{"@a: c_plain", "..@b: c_plain", "..@c: c_plain"}, "@a: Просто[@b: Просто[@c: Просто]]"},
      {{"@a: c_plain", ".@b: c_plain"}, "@a: Просто @b: Просто"},
      {{"@a: c_plain", "..@b: c_plain", "...@c: c_plain"}, "@a: Просто[@b: Просто[@c: Просто]]"},
      {{"@a: c_plain", "..@b: c_plain", "@d: c_plain", "..@e: c_plain"},
       "@a: Просто[@b: Просто] @d: Просто[@e: Просто]"},
      // "@" inside the text is kept; a narrator has no member name.
      {{"..@a: c_at"}, "@a: мне@почта.рф"},
      {{"narrator: c_plain"}, ": Просто"},
      // A reply with nothing to answer stays a comment of its own; dots without a member are
      // skipped.
      {{"..@b: c_plain"}, "@b: Просто"},
      {{"@a: c_plain", "...", "..@b: c_plain"}, "@a: Просто[@b: Просто]"},
  };
  for (const Case& c : cases) {
    const std::vector<CommentsForm> parsed = BlogSystemHelper::ParseComments(c.lines, "Пост");
    EXPECT_EQ(Tree(parsed), c.tree) << c.lines.front();
    for (const CommentsForm& comment : parsed) {
      EXPECT_EQ(comment.PublicationName, "Пост");
      EXPECT_GE(comment.IconIndex, 0);
      EXPECT_LE(comment.IconIndex, 5);
    }
  }
}

TEST_F(BlogSystemTest, QueueingKeepsTheCommentsAndEmptiesThePostBeingWritten) {
  WritePost("Пост", {"Строка 1", "Строка 2"}, {"@a: c_plain", "@b: c_plain", "@c: c_plain"});
  // Puts the draft in the store by hand, so that the missing key checked below proves that
  // queueing erased it.
  world.Store().Save(SaveKeys::BlogSaveCurrentPublication, BlogSystem::CurrentPublication());
  BlogEvents events;
  BlogSystem::SetCurrentPublicationInQueue(60.0f);

  const PublicationData& queued = BlogSystem::CurrentPublicationInQueue();
  EXPECT_EQ(queued.PublicationName, "Пост");
  EXPECT_EQ(queued.PublicationContentText, (Strings{"Строка 1", "Строка 2"}));
  EXPECT_EQ(queued.TimeInSecondsToPublish, 60.0f);
  EXPECT_EQ(queued.RemainTimeInSeconds, 60.0f);
  Strings members;
  for (const CommentsForm& c : queued.CommentsInQueueList) members.push_back(c.MemberName);
  // Sorted before comparing, so the test accepts the queued comments in whatever order the system
  // holds them.
  std::sort(members.begin(), members.end());
  EXPECT_EQ(members, (Strings{"@a", "@b", "@c"}));
  EXPECT_TRUE(BlogSystem::CurrentPublication().IsEmpty());
  EXPECT_FALSE(world.Store().Exists(SaveKeys::BlogSaveCurrentPublication));
  EXPECT_EQ(events.Events(), (Strings{"Post(Пост,in_queue)", "Show(BlogPanel)", "Continue"}));
  EXPECT_TRUE(world.Behaviour().IsPublicationTimerRunning());
}

TEST_F(BlogSystemTest, LeavingTheBlogWithNothingQueuedPublishesAtOnce) {
  BlogSystem::SetPublicationsList(
      {PublicationData("Старый", 0, {"a"}, 0, 0, {}, {}, false, false)});
  WritePost("Пост", {"Строка"}, {"@a: c_plain"});
  // An empty post saved under the queue key gives publishing something to erase; otherwise the
  // check on that key would pass without proving anything.
  world.Store().Save(SaveKeys::BlogSavedCurrentPublicationInQueue, PublicationData{});
  BlogEvents events;
  BlogSystem::PublishCurrentPublication();

  ASSERT_EQ(Names(BlogSystem::PublicationsList()), (Strings{"Старый", "Пост"}));
  const PublicationData& out = BlogSystem::PublicationsList().back();
  EXPECT_EQ(out.TimeInSecondsToPublish, 0.0f);
  EXPECT_EQ(out.RemainTimeInSeconds, 0.0f);
  // Publishing the post does not post its comment, which still waits for PublishCommentFromQueue.
  EXPECT_EQ(out.CommentsInQueueList.size(), 1u);
  EXPECT_TRUE(BlogSystem::CurrentPublication().IsEmpty());
  EXPECT_FALSE(world.Store().Exists(SaveKeys::BlogSavedCurrentPublicationInQueue));
  EXPECT_EQ(events.Events(), (Strings{"Post(Пост,force)", "Show(BlogPanel,highlight Пост)"}));
}

TEST_F(BlogSystemTest, APostIsReadyToPublishInBlogModeWhenNothingCountsDown) {
  struct Case {
    StoryMode mode;
    bool queued;
    float remain;
    bool ready;
  };
  // Outside Blog mode the answer is no, even with nothing queued. In Blog mode a queued post
  // blocks only while its remaining time is above zero: 10 blocks, while 0 and an overshoot to -5
  // do not.
  const std::vector<Case> cases = {
      {StoryMode::Blog, false, 0.0f, true},      {StoryMode::Blog, true, 10.0f, false},
      {StoryMode::Blog, true, 0.0f, true},       {StoryMode::Blog, true, -5.0f, true},
      {StoryMode::InPerson, false, 0.0f, false},
  };
  for (const Case& c : cases) {
    ChapterSystem::SetCurrentStoryMode(c.mode);
    BlogSystem::ReplaceCurrentPublicationInQueue(
        c.queued ? PublicationData("Пост", 0, {"a"}, 10.0f, c.remain, {}, {}, false, false)
                 : PublicationData{});
    EXPECT_EQ(BlogSystem::IsPostReadyToPublish(), c.ready) << c.remain;
  }
}

TEST_F(BlogSystemTest, CommentsOfOlderPostsAppearFirstAndMarkTheirPost) {
  const auto comment = [](std::string post, std::string member) {
    return CommentsForm{post, member, 0, "x", {}};
  };
  BlogSystem::SetPublicationsList({
      PublicationData("Первый", 0, {"a"}, 0, 0, {comment("Первый", "@a"), comment("Первый", "@b")},
                      {}, false, false),
      PublicationData("Второй", 0, {"b"}, 0, 0, {comment("Второй", "@c")}, {}, false, false),
  });
  BlogEvents events;
  // The first post's @a and @b go out on calls one and two, and the second post's @c on call
  // three.
  for (int i = 0; i < 4; ++i) BlogSystem::PublishCommentFromQueue();  // the fourth finds nothing

  EXPECT_EQ(events.Comments(), (Strings{"@a", "@b", "@c"}));
  EXPECT_EQ(events.Events().front(), "Comment(Первый)");
  EXPECT_EQ(events.Events()[1], "Marker(2)");
  // The reference follows the live list, so the check after ChangePublicationDirtyState reads the
  // changed flag through it.
  const auto& list = BlogSystem::PublicationsList();
  EXPECT_EQ(list[0].PostedCommentsList.size(), 2u);
  EXPECT_TRUE(list[0].IsDirty && list[1].IsDirty);
  EXPECT_FALSE(BlogSystem::AreAnyCommentsInQueue());

  BlogSystem::ChangePublicationDirtyState("Первый", false);
  // A name that matches no post changes nothing, so the second post stays unread and
  // AreThereUnSeenComments still answers true.
  BlogSystem::ChangePublicationDirtyState("Нет такого", false);
  EXPECT_FALSE(list[0].IsDirty);
  EXPECT_TRUE(BlogSystem::AreThereUnSeenComments());
}

TEST_F(BlogSystemTest, ReplayingAChapterDropsItsPostsAndTheLaterOnes) {
  world.OpenChapter();
  std::vector<PublicationData> posts;
  for (int chapter : {0, 1, 2, 3})
    posts.emplace_back("Глава " + std::to_string(chapter), chapter, Strings{"a"}, 0.0f, 0.0f,
                       std::vector<CommentsForm>{}, std::vector<CommentsForm>{}, false, false);
  BlogSystem::SetPublicationsList(posts);
  WritePost("Черновик", {"a"}, {}, 3);
  // The first draft moves into the queue before the second is written, because there is one slot
  // for each; this leaves both slots filled when the chapter is chosen again.
  BlogSystem::SetCurrentPublicationInQueue(100.0f);
  WritePost("Второй черновик", {"b"}, {}, 3);
  world.Store().Save(SaveKeys::BlogSaveCurrentPublication, BlogSystem::CurrentPublication());
  world.Store().Save(SaveKeys::BlogSavedCurrentPublicationInQueue,
                     BlogSystem::CurrentPublicationInQueue());
  // With progress at chapter 3, choosing 2 counts as a replay: posts of chapters 2 and 3 go, those
  // of 0 and 1 stay.
  ChapterSystem::SetLastOpenedChapterIndex(3);

  ChapterSystem::OnChapterSelect(2);  // chapter 2 again
  EXPECT_EQ(Names(BlogSystem::PublicationsList()), (Strings{"Глава 0", "Глава 1"}));
  EXPECT_TRUE(BlogSystem::CurrentPublication().IsEmpty());
  EXPECT_FALSE(BlogSystem::IsPublicationInQueue());
  EXPECT_FALSE(world.Behaviour().IsPublicationTimerRunning());
  EXPECT_FALSE(world.Store().Exists(SaveKeys::BlogSavedCurrentPublicationInQueue));
  EXPECT_FALSE(world.Store().Exists(SaveKeys::BlogSaveCurrentPublication));
}

TEST_F(BlogSystemTest, AChapterEndLeavesNothingWrittenOrQueued) {
  WritePost("Черновик", {"a"});
  BlogSystem::SetCurrentPublicationInQueue(100.0f);
  WritePost("Второй", {"b"});
  // One post waits with 100 seconds left and another is being written, so the chapter end has both
  // slots to empty.
  BlogSystem::OnChapterComplete();
  EXPECT_TRUE(BlogSystem::CurrentPublication().IsEmpty());
  EXPECT_TRUE(BlogSystem::CurrentPublicationInQueue().IsEmpty());
  // The countdown finds nothing to publish.
  world.Driver().Step(3);
  EXPECT_TRUE(BlogSystem::PublicationsList().empty());
}

TEST_F(BlogSystemTest, CommentsWrittenAfterQueueingJoinTheQueuedPost) {
  WritePost("Пост", {"a"}, {"@a: c_plain"});
  BlogSystem::SetCurrentPublicationInQueue(30.0f);
  // The current post is empty after queueing, so the new comment goes to the queued one, which
  // then holds @a and @b.
  BlogSystem::AddComments({"@b: c_plain"});
  EXPECT_EQ(BlogSystem::CurrentPublicationInQueue().CommentsInQueueList.size(), 2u);
  EXPECT_TRUE(BlogSystem::CurrentPublication().IsEmpty());
  BlogSystem::ReplaceCurrentPublicationInQueue(PublicationData{});
  BlogSystem::AddComments({"@c: c_plain"});  // no post at all: dropped with a warning
  EXPECT_TRUE(BlogSystem::CurrentPublication().IsEmpty());
}

TEST_F(BlogSystemTest, SavedStateComesBackInAFreshProcess) {
  const std::filesystem::path folder = world.DataDirectory();
  world.OpenChapter();
  ChapterSystem::SetCurrentStoryMode(StoryMode::Blog);
  WritePost("Вышел", {"a"}, {"@a: c_plain", "..@b: c_12"}, 1);
  BlogSystem::PublishCurrentPublication();
  WritePost("В очереди", {"b"}, {}, 1);
  BlogSystem::SetCurrentPublicationInQueue(500.0f);
  WritePost("Пишется", {"c", "d"}, {}, 1);
  SaveSystem::SaveGameState();
  const Strings blogKeys = [] {
    Strings keys;
    // rfind with position 0 matches only at the start of the key, which picks the blog's keys out
    // of the whole save. The comparison below is sensitive to their order too.
    for (const std::string& key : SaveSystem::LastSavedKeys())
      if (key.rfind("BS", 0) == 0) keys.push_back(key);
    return keys;
  }();
  EXPECT_EQ(blogKeys, (Strings{"BSCPIQ", "BSPL", "BSCP"}));
  // These are copies, not references: building the next world resets the global blog state, and a
  // reference would then be compared with itself.
  const std::vector<PublicationData> published = BlogSystem::PublicationsList();
  const PublicationData queued = BlogSystem::CurrentPublicationInQueue();
  const PublicationData current = BlogSystem::CurrentPublication();

  testing::BlogTestWorld next(folder);
  next.OpenChapter();
  EXPECT_EQ(BlogSystem::PublicationsList(), published);
  EXPECT_EQ(BlogSystem::CurrentPublication(), current);
  // Loading credits the time away (none here) and restarts the countdown.
  EXPECT_EQ(BlogSystem::CurrentPublicationInQueue(), queued);
  EXPECT_TRUE(next.Behaviour().IsPublicationTimerRunning());
  // "..@b: c_12" was a reply to @a, so one waiting comment comes back, with one child.
  ASSERT_EQ(published[0].CommentsInQueueList.size(), 1u);
  EXPECT_EQ(published[0].CommentsInQueueList[0].ChildComments.size(), 1u);

  // An empty post being written is not saved; an older saved one stays.
  BlogSystem::ReplaceCurrentPublication(PublicationData{});
  SaveSystem::SaveGameState();
  EXPECT_TRUE(next.Store().Exists(SaveKeys::BlogSaveCurrentPublication));
  // Loading never merges into posts already in memory.
  BlogSystem::SetPublicationsList({});
  // The list already holds the loaded post, so handing in an empty list leaves it alone and the
  // size stays 1.
  EXPECT_EQ(BlogSystem::PublicationsList().size(), 1u);
}

TEST_F(BlogSystemTest, ADamagedSavedPostLoadsAsFarAsItIsReadable) {
  const std::filesystem::path folder = world.DataDirectory();
  // The list entry carries text where ChapterIndex needs a number, so the list loads as empty and
  // its key is named in the log. The draft below merely lacks fields, which is accepted, and it is
  // read in spite of the damaged list.
  world.Store().SaveJson(
      SaveKeys::BlogSavePublicationsList,
      nlohmann::json::array({{{"PublicationName", "Пост"}, {"ChapterIndex", "не число"}}}));
  world.Store().SaveJson(SaveKeys::BlogSaveCurrentPublication,
                         nlohmann::json{{"PublicationName", "Черновик"}});
  testing::BlogTestWorld next(folder);
  engine::ScopedLogCapture log;
  next.OpenChapter();
  EXPECT_TRUE(BlogSystem::PublicationsList().empty());
  EXPECT_TRUE(log->Contains("BSPL"));
  EXPECT_EQ(BlogSystem::CurrentPublication().PublicationName, "Черновик");
}

}  // namespace
}  // namespace game
