/*
 * Tests the story log from the static log system through saving and loading to the line objects
 * shown in the panel. LogWorld stands for one run of the game: it resets the static systems,
 * connects a store over a folder and builds the panel and holder in a headless scene. Tests add
 * lines or choices, then call Column, which steps a frame and returns the visible rows as text.
 * Building a second world over the same folder plays a restart.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/headless/headless_driver.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/opacity_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/save_system.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/presentation/stage_panels.hpp"
#include "game/storylog/log_holder.hpp"
#include "game/storylog/story_log_line_holder.hpp"
#include "game/storylog/story_log_panel.hpp"
#include "game/storylog/story_log_system.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_builder.hpp"
#include "tests/engine/support/temp_folder.hpp"

namespace game {
namespace {

// These systems keep static state that would otherwise leak from one test or world into the next.
// LogWorld calls this both before it sets up and when it is torn down.
void ResetSystems() {
  PublisherSubscriber::Reset();
  GameStateSystem::ResetForTests();
  ChapterSystem::ResetForTests();
  SaveSystem::ResetForTests();
  StoryLogSystem::ResetForTests();
}

// One run of the game: a store over `folder`, the log panel and its holder in a headless scene.
class LogWorld {
 public:
  // Members are initialised in the order they are declared, so theme is ready before ui takes it.
  explicit LogWorld(const std::filesystem::path& folder) : store(folder), ui(theme) {
    ResetSystems();
    GameContext context;
    context.Store = &store;
    GameServices::Set(context);
    StoryLogSystem::RegisterSaveParticipant();
    LocalizationManager::SetResourceTextLoader(
        [](const std::string& path) -> std::optional<std::string> {
          // Only the id "taya" gets a display name, which is why the rows expected below start
          // with "Тая". Other paths report no text.
          if (path == "Translation/localization_names")
            return std::string("taya\tТая\ttranslation\n");
          return std::nullopt;
        });
    LocalizationManager::PrepareTranslationFile("");
    engine::Node& canvas = driver.GetScene().CreateNode("UI");
    canvas.AddComponent<engine::Canvas>();
    engine::EnsureRectTransform(canvas);
    // The panel has to come first, because the holder is built with a pointer to it.
    panel = &BuildStoryLogPanel(canvas, ui);
    holder = &BuildLogHolder(driver.GetScene().CreateNode("Managers"), panel);
  }
  // Runs before the members are destroyed, so the static systems and services let go of this world
  // while its store still exists.
  ~LogWorld() {
    LocalizationManager::SetResourceTextLoader(nullptr);
    SaveSystem::SetParticipant(SaveSystem::Participant::StoryLog, {});
    ResetSystems();
    GameServices::Reset();
  }

  // What the column shows, one "name|text" per line object ("-" for no name).
  std::vector<std::string> Column() {
    driver.Step();  // destroyed line objects are gone at the end of the frame
    std::vector<std::string> shown;
    for (StoryLogLineHolder* line : holder->StoryLogObjects()) {
      // A row counts as named only if it has a name holder and that holder is active. Otherwise it
      // gives "-", as narration and choices do.
      const bool named = line->nameTextHolder && line->nameTextHolder->ActiveSelf();
      shown.push_back((named ? line->nameText->Text() : "-") + "|" + line->lineText->Text());
    }
    // No stale line objects stay in the column.
    size_t live = 0;
    // Counts the active line objects really under the root and compares them with the holder's own
    // list. A row left behind by a rebuild would make live larger than shown.size(). The check
    // doesn't stop the test, so the rows are still returned.
    for (size_t i = 0; i < holder->settings.storyLinesRoot->ChildCount(); ++i) {
      const engine::Node& child = holder->settings.storyLinesRoot->Child(i);
      if (child.ActiveSelf() && child.GetComponent<StoryLogLineHolder>()) ++live;
    }
    EXPECT_EQ(shown.size(), live);
    return shown;
  }

  // Declared first and so destroyed last: the scene that panel and holder point into outlives the
  // other members.
  engine::HeadlessDriver driver;
  engine::SaveStore store;
  Theme theme = Theme::Defaults();
  UiBuilder ui;
  StoryLogPanel* panel = nullptr;
  LogHolder* holder = nullptr;
};

using Strings = std::vector<std::string>;

class StoryLogTest : public ::testing::Test {
 protected:
  // Belongs to the fixture, so it outlives each LogWorld in a test and a second world can read
  // what the first one saved.
  engine::testing::TempFolder folder;
};

TEST_F(StoryLogTest, TheColumnShowsARepeatedLineOnceButEveryChoice) {
  LogWorld world(folder.Path());
  StoryLogSystem::AddLineToLog({"taya", " Привет."});
  StoryLogSystem::AddLineToLog({"taya", " Привет."});
  StoryLogSystem::AddLineToLog({"", "Дождь кончился."});
  StoryLogSystem::AddChoiceToLog({"Дождь кончился.", ChoiceType::SimpleChoice});
  StoryLogSystem::AddChoiceToLog({"Дождь кончился.", ChoiceType::SimpleChoice});

  // The log itself keeps all five entries; the repeat is dropped only in the column. There the
  // second greeting vanishes, leaving four rows, while both choices stay although their text
  // equals the narration before them. The leading space of the greeting is not shown either.
  ASSERT_EQ(StoryLogSystem::StoryLogList().size(), 5u);
  EXPECT_EQ(StoryLogSystem::StoryLogList()[3],
            (LogLine{StoryLogLineType::Choice, {"", "Дождь кончился."}}));
  EXPECT_EQ(world.Column(), (Strings{"Тая|Привет.", "-|Дождь кончился.", "-|Дождь кончился.",
                                     "-|Дождь кончился."}));
  const auto objects = world.holder->StoryLogObjects();
  EXPECT_EQ(objects[1]->GetNode().Name(), "Narrator Line");
  EXPECT_EQ(objects[2]->GetNode().Name(), "Choice Line");
}

TEST_F(StoryLogTest, TheLogSurvivesASaveAndIsShownOnceHoweverOftenTheStoryResumes) {
  {
    // The inner block ends the first world before the second is built, since both use the same
    // static systems.
    LogWorld world(folder.Path());
    GameStateSystem::SetCurrentState(GameState::Game);
    StoryLogSystem::AddLineToLog({"taya", "Раз."});
    StoryLogSystem::AddChoiceToLog({"Два.", ChoiceType::SimpleChoice});
    SaveSystem::SaveGameState();
  }
  LogWorld world(folder.Path());
  EXPECT_TRUE(StoryLogSystem::StoryLogList().empty());
  SaveSystem::OnChapterOpenLoad();
  EXPECT_TRUE(StoryLogSystem::IsInitialized());
  EXPECT_EQ(StoryLogSystem::StoryLogList(),
            (std::vector<LogLine>{{StoryLogLineType::Line, {"taya", "Раз."}},
                                  {StoryLogLineType::Choice, {"", "Два."}}}));
  // Loading twice must give the same two rows each time: the column is rebuilt from the list, not
  // added to.
  for (int resume = 0; resume < 2; ++resume) {
    StoryLogSystem::LoadStoryLog();
    EXPECT_EQ(world.Column(), (Strings{"Тая|Раз.", "-|Два."}));
  }
}

TEST_F(StoryLogTest, ClearingEmptiesListColumnAndSavedKey) {
  LogWorld world(folder.Path());
  GameStateSystem::SetCurrentState(GameState::Game);
  StoryLogSystem::AddLineToLog({"taya", "Раз."});
  SaveSystem::SaveGameState();
  ASSERT_TRUE(world.store.Exists(SaveKeys::LogSaveStoryLog));
  StoryLogSystem::ClearStoryLog();
  EXPECT_TRUE(StoryLogSystem::StoryLogList().empty());
  EXPECT_TRUE(world.Column().empty());
  // A new store over the same folder shows that the key is gone from the saved data, not just from
  // world.store. No further save is needed after ClearStoryLog.
  EXPECT_FALSE(engine::SaveStore(folder.Path()).Exists(SaveKeys::LogSaveStoryLog));
}

TEST_F(StoryLogTest, ALoadedListDoesNotReplaceLinesAlreadyLogged) {
  LogWorld world(folder.Path());
  StoryLogSystem::AddLineToLog({"", "Сейчас."});
  // The list already has a line, so this call changes nothing and the newer text stays.
  StoryLogSystem::SetStoryLogList({{StoryLogLineType::Line, {"", "Раньше."}}});
  ASSERT_EQ(StoryLogSystem::StoryLogList().size(), 1u);
  EXPECT_EQ(StoryLogSystem::StoryLogList()[0].MessageForm.MessageText, "Сейчас.");
}

TEST_F(StoryLogTest, ADamagedSavedLogLoadsAsEmptyOrDefaultLines) {
  // Written before the world exists, as if left by an earlier run. The array holds an object whose
  // fields have unusable values and a bare number; each still loads as one default line.
  engine::SaveStore(folder.Path())
      .SaveJson(SaveKeys::LogSaveStoryLog,
                nlohmann::json::parse(R"([{"LineType": 7, "MessageForm": 3}, 5])"));
  LogWorld world(folder.Path());
  SaveSystem::OnChapterOpenLoad();
  EXPECT_EQ(StoryLogSystem::StoryLogList(), (std::vector<LogLine>{LogLine{}, LogLine{}}));
  StoryLogSystem::LoadStoryLog();
  // Two default lines are equal and follow each other, so they share one row, just like a repeated
  // spoken line.
  EXPECT_EQ(world.Column(), (Strings{"-|"}));
}

TEST_F(StoryLogTest, OpeningThePanelShowsTheNewestLinesAndFadesInWithinAFifthOfASecond) {
  LogWorld world(folder.Path());
  // The number makes each text different, so none of the 40 lines is dropped from the column as a
  // repeat.
  for (int i = 0; i < 40; ++i)
    StoryLogSystem::AddLineToLog({"taya", "Строка номер " + std::to_string(i) + "."});
  world.driver.Step();
  world.panel->ShowPanel({}, false);
  EXPECT_EQ(world.panel->contentCanvasGroup->Alpha(), 0.0f);
  world.driver.Step();
  // Position 0 is the bottom of the scroll range, where the newest line is.
  EXPECT_FLOAT_EQ(world.panel->logScroll->VerticalNormalizedPosition(), 0.0f);
  world.driver.Step(12);  // 0.2 s of frames
  EXPECT_EQ(world.panel->contentCanvasGroup->Alpha(), 1.0f);
  // The newest line sits at the bottom of the view.
  const engine::Rect view = engine::NodeRect(world.panel->logScroll->GetNode());
  const engine::Rect newest = engine::NodeRect(world.holder->StoryLogObjects().back()->GetNode());
  // The y axis runs downwards: the newest line must end no lower than the view does and begin
  // below its middle.
  EXPECT_LE(newest.Bottom(), view.Bottom());
  EXPECT_GT(newest.y, view.y + view.height / 2);
}

// A copy of the holder (a template's instance) keeps every setting it was given.
TEST(LogHolderCopy, AnInstanceKeepsEverySetting) {
  // The settings point at nodes outside the copied template, so the instance must hold the very
  // same addresses. The test therefore compares pointers, not contents.
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.GetScene();
  engine::Node& outside = scene.CreateNode("Outside");
  outside.SetActive(false);  // the copy stays asleep
  engine::Node& speaker = outside.CreateChild("Speaker");
  engine::Node& narrator = outside.CreateChild("Narrator");
  engine::Node& choice = outside.CreateChild("Choice");
  std::unique_ptr<engine::Node> source = engine::Node::CreateTemplate("Log");
  LogHolder::Settings& set = source->AddComponent<LogHolder>().settings;
  set.speakerLineTemplate = &speaker;
  set.narratorLineTemplate = &narrator;
  set.choiceLineTemplate = &choice;
  set.storyLinesRoot = &outside;
  set.logScroll = &outside.AddComponent<engine::ScrollView>();

  // The copy is created under the inactive node, and got refers to the settings inside that copy,
  // while set still refers to the source.
  const LogHolder::Settings& got =
      scene.Instantiate(*source->GetComponent<LogHolder>(), &outside).settings;
  EXPECT_EQ(got.speakerLineTemplate, &speaker);
  EXPECT_EQ(got.narratorLineTemplate, &narrator);
  EXPECT_EQ(got.choiceLineTemplate, &choice);
  EXPECT_EQ(got.storyLinesRoot, &outside);
  EXPECT_EQ(got.logScroll, set.logScroll);
}

}  // namespace
}  // namespace game
