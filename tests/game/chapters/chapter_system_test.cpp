/*
 * Checks how ChapterSystem moves a player through the chapters: choosing, finishing, replaying and
 * resuming them, and loading their presets from data files. Two indexes carry the progress, the
 * current chapter and the furthest one opened, beside the saved story state and mode that decide
 * whether there is something to resume. The system is global, so the cases steer it through its
 * setters and read back its getters and the events on the bus. Where earlier steps would add
 * events, BusEvents is cleared just before the call under test.
 */
#include "game/chapters/chapter_system.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/capture_sink.hpp"
#include "tests/game/core/core_test_world.hpp"

namespace game {
namespace {

using testing::BusEvents;
using testing::CoreTestWorld;
using testing::FreshDataDirectory;
using Events = std::vector<std::string>;

StoryVariable Var(std::string name, std::string value) {
  return StoryVariable(std::move(name), std::move(value));
}

class ChapterSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ChapterSystem::Initialize();
    testing::ListenToCoreRecords();
  }

  // Plays chapters 0..last in order as the story driver would: each start records the chapter's
  // variables, each end moves the progress on.
  void PlayThrough(int last) {
    // Leaves the progress one past the last chapter played: PlayThrough(2) finishes 0, 1 and 2 and
    // opens 3. The preset pointer is used unchecked, so last must be a valid index, at most 3 with
    // the test data.
    for (int chapter = 0; chapter <= last; ++chapter) {
      ChapterSystem::OnChapterSelect(chapter);
      ChapterSystem::UpdateChapterVariablesList(
          ChapterSystem::ChapterPresetAt(chapter)->ChapterName(),
          {Var("i_trust", std::to_string(chapter))});
      ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
      ChapterSystem::OpenNextChapter();
    }
  }

  // Declared before world, so it already captures while the world is built, and it is destroyed
  // after it.
  engine::ScopedLogCapture log;
  CoreTestWorld world{FreshDataDirectory("chapter-system")};
};

TEST_F(ChapterSystemTest, PresetsAreLoadedInNaturalNameOrderWithTheirTextAssets) {
  const auto& presets = ChapterSystem::ChapterPresetsList();
  ASSERT_EQ(presets.size(), 4u);
  // Sorting by plain text would put chapter_10 before chapter_2; natural order compares the
  // numbers, so 10 comes last.
  const char* names[] = {"chapter_1_name", "chapter_2_name", "chapter_3_name", "chapter_10_name"};
  for (size_t i = 0; i < presets.size(); ++i) EXPECT_EQ(presets[i].ChapterName(), names[i]);

  const ChapterContainerPreset& first = presets[0];
  EXPECT_EQ(first.ChapterDescription(), "chapter_1_description");
  EXPECT_EQ(first.ChapterPreviewBg(), "Art/Chapters/chapter_1");
  EXPECT_EQ(first.ChapterTextAsset(), R"({"inkVersion":21,"root":["chapter 1"]})");
  EXPECT_EQ(first.ChapterVariables(), "i_trust\nb_met_1\n");
  EXPECT_NE(first.LocalizationTextAsset().find("строка 1"), std::string::npos);
  EXPECT_EQ(first.ChapterInfo(), "");  // not named by the preset: no asset, no error
}

TEST_F(ChapterSystemTest, DamagedPresetsAndMissingAssetsAreReportedAndLoseNothingElse) {
  // These errors were logged while the fixture loaded the presets. The two damaged files drop out,
  // while chapter 3, whose localization asset is missing, stays in the list with an empty text and
  // keeps its story.
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "Chapter preset Chapters/broken_preset cannot be read"));
  EXPECT_TRUE(
      log->Contains(engine::LogLevel::Error, "Chapter preset Chapters/unnamed cannot be read"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Story/chapter_3_localization"));
  EXPECT_EQ(ChapterSystem::ChapterPresetAt(2)->LocalizationTextAsset(), "");
  EXPECT_NE(ChapterSystem::ChapterPresetAt(2)->ChapterTextAsset(), "");
}

// A preset missing from a numbered run is named, as a damaged one is; the run's other numbers
// and names of another pattern say nothing.
TEST_F(ChapterSystemTest, APresetMissingFromTheNumberedRunIsNamed) {
  const auto root = FreshDataDirectory("chapter-gap");
  std::filesystem::create_directories(root / "Chapters");
  // The numbers run from 1 to the highest found, 5, so 01 and 04 are gaps; epilogue has no number
  // and takes no part. Reported names keep the two-digit form.
  for (const char* name : {"chapter_02", "chapter_03", "chapter_05", "epilogue"})
    std::ofstream(root / "Chapters" / (std::string(name) + ".json"))
        << R"({"chapterName": ")" << name << R"(", "chapterTextAsset": "Story/none"})";
  engine::ScopedLogCapture capture;
  const auto presets = ChapterContainerPreset::LoadAll(root);
  EXPECT_EQ(presets.size(), 4u);
  // Counts one phrase, because the presets' text asset, Story/none, is absent too and may log
  // errors of its own.
  EXPECT_EQ(capture->CountContaining("is missing (Resources/Chapters/"), 2u);
  EXPECT_TRUE(
      capture->Contains(engine::LogLevel::Error, "Chapter preset Chapters/chapter_01 is missing"));
  EXPECT_TRUE(
      capture->Contains(engine::LogLevel::Error, "Chapter preset Chapters/chapter_04 is missing"));
}

TEST_F(ChapterSystemTest, StoryModeChangesArePublishedOnceAndEndingClearsTheResumableSave) {
  ChapterSystem::SetCurrentChapterState({1, "{}"});
  ChapterSystem::SetCurrentStoryMode(StoryMode::Messenger);
  ChapterSystem::SetCurrentStoryMode(StoryMode::Messenger);
  // LoadData works out from the stored state and mode whether there is a save to resume. The
  // second, equal mode change above sends no event.
  ChapterSystem::LoadData();
  EXPECT_TRUE(ChapterSystem::IsSaveExists());

  ChapterSystem::SetCurrentStoryMode(StoryMode::Ending);
  EXPECT_FALSE(ChapterSystem::IsSaveExists());
  EXPECT_EQ(BusEvents(),
            (Events{"StoryModeChangeAction:Messenger", "StoryModeChangeAction:Ending"}));
}

TEST_F(ChapterSystemTest, ALaunchResumesASavedPositionInEveryModeButTheEnding) {
  for (StoryMode mode :
       {StoryMode::None, StoryMode::InPerson, StoryMode::Blog, StoryMode::Ending}) {
    // Each mode starts from a reset system, so a save flag from the previous pass cannot carry
    // over.
    ChapterSystem::ResetForTests();
    ChapterSystem::Initialize();
    ChapterSystem::SetCurrentChapterState({1, "{\"ink\":1}"});
    ChapterSystem::SetCurrentStoryMode(mode);
    ChapterSystem::LoadData();
    EXPECT_EQ(ChapterSystem::IsSaveExists(), mode != StoryMode::Ending) << ToString(mode);
  }
}

TEST_F(ChapterSystemTest, StartingAChapterResetsTheModeAndAsksForTheStory) {
  // Blog is set first because a mode that does not change is not published; had the mode been None
  // already, there would be no StoryModeChangeAction to see.
  ChapterSystem::SetCurrentStoryMode(StoryMode::Blog);
  BusEvents().clear();
  ChapterSystem::OnChapterSelect(0);
  EXPECT_EQ(BusEvents(), (Events{"StoryModeChangeAction:None", "CheckIfSystemRequiresAPathAction",
                                 "StartStoryAction:0:chapter_1_name"}));
  EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), 0);
  EXPECT_EQ(ChapterSystem::LastOpenedChapterIndex(), 0);
  EXPECT_FALSE(ChapterSystem::IsNewChapter());
}

TEST_F(ChapterSystemTest, FinishingTheFurthestChapterOpensTheNextOne) {
  ChapterSystem::OnChapterSelect(0);
  // Gives the chapter a saved state, so the empty state checked after OpenNextChapter shows that
  // finishing erased it.
  ChapterSystem::SaveCurrentStoryState(0, "{\"ink\":1}");
  ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
  ChapterSystem::OpenNextChapter();

  EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), 1);
  EXPECT_EQ(ChapterSystem::LastOpenedChapterIndex(), 1);
  EXPECT_EQ(ChapterSystem::CurrentChapterState(), CurrentChapterStateData{});
  EXPECT_TRUE(ChapterSystem::IsNewChapter());
  EXPECT_FALSE(ChapterSystem::IsSaveExists());
  EXPECT_EQ(ChapterSystem::ChapterToResume(), nullptr);

  BusEvents().clear();
  ChapterSystem::OnChapterSelect(1);  // the chapter-complete panel's next chapter
  EXPECT_EQ(BusEvents().back(), "StartStoryAction:1:chapter_2_name");
  EXPECT_FALSE(ChapterSystem::IsNewChapter());
}

TEST_F(ChapterSystemTest, ChapterEndMovesProgressOnlyFromTheFurthestChapterOutsideEndingMode) {
  struct Case {
    StoryMode mode;
    int current;
    int lastOpened;
    bool moves;
  };
  const Case cases[] = {
      {StoryMode::InPerson, 2, 2, true},
      {StoryMode::None, 0, 0, true},
      {StoryMode::Ending, 2, 2, false},
      {StoryMode::InPerson, 1, 2, false},  // an earlier chapter resumed and finished
  };
  for (const Case& c : cases) {
    ChapterSystem::ResetForTests();
    ChapterSystem::Initialize();
    ChapterSystem::SetCurrentStoryMode(c.mode);
    ChapterSystem::SetCurrentChapterIndex(c.current);
    ChapterSystem::SetLastOpenedChapterIndex(c.lastOpened);
    ChapterSystem::SaveCurrentStoryState(c.current, "{\"ink\":1}");
    ChapterSystem::OpenNextChapter();
    // For example, finishing 2 with 2 as the furthest gives 3 for both indexes, while finishing 1
    // with 2 as the furthest leaves 1 and 2 as they were and keeps the saved state.
    const int expected = c.moves ? c.lastOpened + 1 : c.lastOpened;
    EXPECT_EQ(ChapterSystem::LastOpenedChapterIndex(), expected)
        << ToString(c.mode) << " " << c.current;
    EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), c.moves ? expected : c.current);
    EXPECT_EQ(ChapterSystem::IsNewChapter(), c.moves);
    EXPECT_EQ(ChapterSystem::CurrentChapterState().CurrentStateInChapter.empty(), c.moves);
  }
}

TEST_F(ChapterSystemTest, ReplayingAnEarlierChapterTrimsTheLaterChaptersProgress) {
  std::vector<int> messengerTrims, blogTrims;
  // The hook lambdas capture nothing; they reach the vectors through these static pointers, which
  // are set on each run because the vectors are locals of the test.
  static std::vector<int>* messenger = nullptr;
  static std::vector<int>* blog = nullptr;
  messenger = &messengerTrims;
  blog = &blogTrims;
  ChapterSystem::SetRemoveMessengerDataAfterChapter(
      [](int chapter) { messenger->push_back(chapter); });
  ChapterSystem::SetRemoveBlogPublicationsBeforeChapter(
      [](int chapter) { blog->push_back(chapter); });

  PlayThrough(2);  // chapters 0 to 2 finished
  ChapterSystem::OnChapterSelect(3);
  ChapterSystem::UpdateChapterVariablesList("chapter_10_name", {Var("i_trust", "3")});
  ASSERT_EQ(ChapterSystem::ChapterVariablesList().size(), 4u);
  // Choosing chapters during the play-through may have called the hooks too; clearing leaves just
  // the calls of the replays below.
  messengerTrims.clear();
  blogTrims.clear();

  struct Case {
    int selected;
    size_t variablesLeft;
  };
  // Restarting the furthest chapter drops its own progress; replaying 1 keeps chapter 0's;
  // replaying 0 drops everything.
  for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 0}}) {
    ChapterSystem::SetCurrentStoryMode(StoryMode::Messenger);
    ChapterSystem::OnChapterSelect(c.selected);
    EXPECT_EQ(ChapterSystem::LastOpenedChapterIndex(), c.selected);
    EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), c.selected);
    EXPECT_EQ(ChapterSystem::CurrentStoryMode(), StoryMode::None);
    const auto entries = ChapterSystem::ChapterVariablesList();
    ASSERT_EQ(entries.size(), c.variablesLeft) << "selected " << c.selected;
    for (const ChapterVariables& entry : entries) EXPECT_LT(entry.ChapterIndex(), c.selected);
  }
  EXPECT_EQ(messengerTrims, (std::vector<int>{3, 1, 0}));
  EXPECT_EQ(blogTrims, (std::vector<int>{3, 1, 0}));

  // Chapter 0 seeds nothing from earlier chapters; its variables are found for the current chapter.
  ChapterSystem::UpdateChapterVariablesList("chapter_1_name", {Var("i_trust", "7")});
  // The name chapter_1_name leads to index 0, the current chapter, which is why the lookup finds
  // the value.
  ASSERT_TRUE(ChapterSystem::GetChapterVariableData("i_trust").has_value());
  EXPECT_EQ(ChapterSystem::GetChapterVariableData("i_trust")->VariableValue(), "7");
  EXPECT_FALSE(ChapterSystem::GetChapterVariableData("b_none").has_value());
  EXPECT_EQ(ChapterSystem::StoryVariable().size(), 1u);
}

TEST_F(ChapterSystemTest, EndingCompletionReturnsToTheFurthestChapterWithNothingToResume) {
  PlayThrough(1);
  ChapterSystem::OnChapterSelect(2);
  ChapterSystem::SaveCurrentStoryState(2, "{\"ink\":2}");
  ChapterSystem::SetCurrentChapterIndex(0);  // whatever the driver was on
  // The furthest chapter, 2, decides where the player lands, not the current index 0 set just
  // above.
  ChapterSystem::EndingComplete();
  EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), 2);
  EXPECT_EQ(ChapterSystem::CurrentChapterState(), CurrentChapterStateData{});
  EXPECT_TRUE(ChapterSystem::IsNewChapter());
  EXPECT_FALSE(ChapterSystem::IsSaveExists());
}

TEST_F(ChapterSystemTest, SavingBeforeTheMenuMakesTheRunningChapterResumable) {
  ChapterSystem::OnChapterSelect(1);
  ChapterSystem::SaveCurrentStoryState(1, "{\"ink\":\"state\"}");
  // The save request arrives over the bus and turns the stored state into a resumable one, with no
  // LoadData in between.
  PublisherSubscriber::Publish<SaveGameDataAction>();
  EXPECT_TRUE(ChapterSystem::IsSaveExists());  // also in mode None
  ASSERT_NE(ChapterSystem::ChapterToResume(), nullptr);
  EXPECT_EQ(ChapterSystem::ChapterToResume()->ChapterName(), "chapter_2_name");

  BusEvents().clear();
  ChapterSystem::ResumeChapter();
  EXPECT_EQ(GameStateSystem::CurrentState(), GameState::Game);
  // The resumed chapter's marks are lit again from what is unread.
  EXPECT_EQ(BusEvents(), (Events{"GameStateChangeAction:Game", "ResumeStoryAction:1:chapter_2_name",
                                 "CheckIfSystemRequiresAPathAction"}));

  // An empty state leaves nothing to continue from, so the same request now withdraws the save.
  ChapterSystem::SaveCurrentStoryState(0, "");
  PublisherSubscriber::Publish<SaveGameDataAction>();
  EXPECT_FALSE(ChapterSystem::IsSaveExists());
}

TEST_F(ChapterSystemTest, IndexesOutsideTheChapterListAreRefused) {
  BusEvents().clear();
  // The test data has four chapters, so 4 is the first index past the end and -1 the last before
  // the start. Both are refused without sending an event.
  ChapterSystem::OnChapterSelect(4);
  ChapterSystem::OnChapterSelect(-1);
  EXPECT_TRUE(BusEvents().empty());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "there is no chapter with index 4"));

  // A saved position in a chapter that no longer exists is not resumable.
  ChapterSystem::SetCurrentChapterState({9, "{}"});
  ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
  ChapterSystem::LoadData();
  EXPECT_FALSE(ChapterSystem::IsSaveExists());
  BusEvents().clear();
  // With nothing resumable the call returns without an event and without moving the game state to
  // Game.
  ChapterSystem::ResumeChapter();
  EXPECT_TRUE(BusEvents().empty());
  EXPECT_EQ(GameStateSystem::CurrentState(), GameState::None);
}

}  // namespace
}  // namespace game
