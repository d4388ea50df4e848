#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/log/capture_sink.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/game_state_system.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/presentation/ending_panel.hpp"
#include "tests/scenarios/game_world.hpp"

namespace game::scenarios {
namespace {

// The demo campaign from the first launch to its last ending, played by the automatic player
// through taps alone: every chapter, every story mode the campaign has, every wait waited out
// in real time.
struct CampaignRun {
  bool over = false;
  std::set<int> chaptersPlayed;
  std::set<StoryMode> modesSeen;
  std::vector<std::string> choiceModes;
  std::string lastEndingLine;
  double longestStill = 0.0;  // game seconds without a tap, a pick or a moving countdown
};

CampaignRun PlayCampaign(GameWorld& world, const AutoplayPlayer::Pick& pick) {
  CampaignRun run;
  // An hour of game time is far more than the campaign needs.
  const double giveUpAt = world.driver->GetEngine().GetTime().GameTime() + 3600.0;
  double lastProgress = world.driver->GetEngine().GetTime().GameTime();
  while (!run.over && world.driver->GetEngine().GetTime().GameTime() < giveUpAt) {
    const AutoplayPlayer::Step step = world.player->Next(pick);
    const double now = world.driver->GetEngine().GetTime().GameTime();
    if (step.tap || step.waitMoved) {
      run.longestStill = std::max(run.longestStill, now - lastProgress);
      lastProgress = now;
    }
    if (step.chosen >= 0) run.choiceModes.emplace_back(ToString(step.choiceMode));
    run.over = step.campaignOver;
    if (GameStateSystem::CurrentState() == GameState::Game) {
      run.chaptersPlayed.insert(ChapterSystem::CurrentChapterIndex());
      run.modesSeen.insert(ChapterSystem::CurrentStoryMode());
    }
    if (step.tap) {
      if (!world.driver->Click(*step.tap)) break;
    } else {
      world.driver->Step();
    }
  }
  if (const auto* ending = world.driver->GetScene().FindObjectOfType<EndingPanel>();
      ending && ending->contentText)
    run.lastEndingLine = ending->contentText->Text();
  return run;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string all;
  for (const auto& name : names) all += (all.empty() ? "" : " ") + name;
  return all;
}

// The campaign's closing line, read from the content: the last text of the last chapter's sheet.
// The last chapter's script ends with it, on the way the first answers take.
std::string ClosingLine() {
  std::vector<std::filesystem::path> presets;
  for (const auto& entry : std::filesystem::directory_iterator(DemoResources() / "Chapters"))
    presets.push_back(entry.path());
  std::sort(presets.begin(), presets.end());
  if (presets.empty()) return "no chapter presets";
  const auto preset = nlohmann::json::parse(std::ifstream(presets.back()));
  std::ifstream sheet(DemoResources() /
                      (preset.at("localizationTextAsset").get<std::string>() + ".txt"));
  std::string last;
  for (std::string row; std::getline(sheet, row);) {
    if (!row.empty()) last = row;
  }
  // code<TAB>Russian<TAB>English
  const auto russian = last.find('\t') + 1;
  return last.substr(russian, last.find('\t', russian) - russian);
}

bool HasMode(const CampaignRun& run, StoryMode mode) { return run.modesSeen.count(mode) > 0; }

TEST(Campaign, PlaysFromTheFirstLaunchToTheLastEndingWithoutAContentError) {
  engine::ScopedLogCapture log;
  GameWorld world(testing::FreshDataDirectory("campaign"), DemoResources());
  const CampaignRun run =
      PlayCampaign(world, [](StoryMode, const std::vector<std::string>&) { return 0; });

  ASSERT_TRUE(run.over) << "chapters played: " << run.chaptersPlayed.size() << ", mode "
                        << ToString(ChapterSystem::CurrentStoryMode()) << ", panels "
                        << Joined(world.Visible()) << ", line \"" << world.Line() << '"';
  const int chapters = static_cast<int>(ChapterSystem::ChapterPresetsList().size());
  ASSERT_GE(chapters, 3);
  EXPECT_EQ(run.chaptersPlayed.size(), static_cast<size_t>(chapters));
  EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), chapters - 1);
  // Over only once the ending's lines are through: its last line is up with the way out.
  EXPECT_EQ(GameStateSystem::CurrentState(), GameState::ChapterComplete);
  EXPECT_NE(run.lastEndingLine.find(ClosingLine()), std::string::npos) << run.lastEndingLine << "\n"
                                                                       << ClosingLine();
  for (StoryMode mode :
       {StoryMode::InPerson, StoryMode::Messenger, StoryMode::Blog, StoryMode::Traveling,
        StoryMode::GenericTimer, StoryMode::Cutscene, StoryMode::Ending})
    EXPECT_TRUE(HasMode(run, mode)) << ToString(mode);
  // Answers were taken where they were offered: in person, in the chat and in the blog writer.
  for (const char* mode : {"InPerson", "Messenger", "Blog"})
    EXPECT_NE(std::find(run.choiceModes.begin(), run.choiceModes.end(), mode),
              run.choiceModes.end())
        << mode;
  // The longest stretch without anything to tap is a shown wait's own pause (the cutscene's
  // 5 s) or a countdown's step, never the minutes a stuck game would sit.
  EXPECT_LT(run.longestStill, 30.0);

  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
  const auto& entries = log->Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Level != engine::LogLevel::Error) continue;
    // With what led to it.
    std::string before;
    for (size_t j = i >= 4 ? i - 4 : 0; j < i; ++j) before += "\n  " + entries[j].Text;
    ADD_FAILURE() << entries[i].Text << "\nafter:" << before;
  }
  // Missing lines, tags, assets and panels, whatever level they were logged at.
  for (const char* text :
       {"There is no", "There is NO", "There is not found", "Missing", "missing", "Can't parse"})
    EXPECT_FALSE(log->Contains(text)) << text;
}

// The other ending: answers taken in turn (the program's "cycle" policy) put Mirela on the train in
// the fifth chapter, which ends there, and the last chapter tells what became of the city without
// her.
TEST(Campaign, AnswersTakenInTurnLeaveTheCityAndReachTheOtherEnding) {
  engine::ScopedLogCapture log;
  GameWorld world(testing::FreshDataDirectory("campaign-left"), DemoResources());
  size_t picks = 0;
  const CampaignRun run =
      PlayCampaign(world, [&picks](StoryMode, const std::vector<std::string>& choices) {
        return choices.empty() ? 0 : static_cast<int>(picks++ % choices.size());
      });

  ASSERT_TRUE(run.over) << "mode " << ToString(ChapterSystem::CurrentStoryMode()) << ", line \""
                        << world.Line() << '"';
  EXPECT_EQ(ChapterSystem::CurrentChapterIndex(),
            static_cast<int>(ChapterSystem::ChapterPresetsList().size()) - 1);
  const auto left = ChapterSystem::GetChapterVariableData("b_left");
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->VariableValue(), "True");
  EXPECT_FALSE(run.lastEndingLine.empty());
  EXPECT_EQ(run.lastEndingLine.find(ClosingLine()), std::string::npos) << run.lastEndingLine;
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
  for (const char* text : {"There is no", "There In No", "Missing", "missing", "Can't parse"})
    EXPECT_FALSE(log->Contains(text)) << text;
}

// A chapter written after the demo's last one (data/extended_campaign/), the endings moved into it:
// the chapter that was last now ends plainly and opens it, and it ends the campaign with the
// ending its start leads to. Played from the start of the chapter before it.
TEST(Campaign, AChapterAfterTheDemosLastOneIsOpenedByItAndEndsTheCampaign) {
  struct Case {
    const char* leftTheTown;  // b_left as the fifth chapter left it
    const char* ending;
  };
  for (const Case& c : {Case{"False", "ending_faces"}, Case{"True", "ending_platform"}}) {
    SCOPED_TRACE(c.ending);
    engine::ScopedLogCapture log;
    GameWorld world(testing::FreshDataDirectory(std::string("extended-") + c.ending),
                    PARLOWEN_EXTENDED_RESOURCES);
    world.ToMainMenu();
    const int last = static_cast<int>(ChapterSystem::ChapterPresetsList().size()) - 1;
    ASSERT_EQ(ChapterSystem::ChapterPresetAt(last)->ChapterName(), "chapter_07");
    for (int chapter = 0; chapter < last - 1; ++chapter) {
      ChapterSystem::SetCurrentChapterIndex(chapter);
      std::vector<StoryVariable> values;
      if (chapter == last - 2) values.emplace_back("b_left", c.leftTheTown);
      ChapterSystem::UpdateChapterVariablesList(
          ChapterSystem::ChapterPresetAt(chapter)->ChapterName(), std::move(values));
    }
    ChapterSystem::SetLastOpenedChapterIndex(last - 1);
    std::set<StoryMode> modesOfTheNewChapter;
    const CampaignRun run =
        PlayCampaign(world, [&](StoryMode mode, const std::vector<std::string>&) {
          if (ChapterSystem::CurrentChapterIndex() == last) modesOfTheNewChapter.insert(mode);
          return 0;
        });

    ASSERT_TRUE(run.over) << "mode " << ToString(ChapterSystem::CurrentStoryMode()) << ", line \""
                          << world.Line() << '"';
    EXPECT_EQ(run.chaptersPlayed, (std::set<int>{last - 1, last}));
    EXPECT_EQ(ChapterSystem::CurrentChapterIndex(), last);
    EXPECT_EQ(GameStateSystem::CurrentState(), GameState::ChapterComplete);
    for (StoryMode mode : {StoryMode::InPerson, StoryMode::Messenger, StoryMode::Blog})
      EXPECT_EQ(modesOfTheNewChapter.count(mode), 1u) << ToString(mode);
    EXPECT_TRUE(HasMode(run, StoryMode::Traveling));
    // The ending shown is the one this start leads to: its picture and its title.
    const auto* ending = world.driver->GetScene().FindObjectOfType<EndingPanel>();
    ASSERT_NE(ending, nullptr);
    ASSERT_TRUE(ending->titleKeys.count(c.ending));
    EXPECT_EQ(ending->titleText->Text(), InterfaceTexts::Get(ending->titleKeys.at(c.ending)));
    EXPECT_NE(run.lastEndingLine.find("Ласточка уже записалась"), std::string::npos)
        << run.lastEndingLine;
    const auto& entries = log->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].Level != engine::LogLevel::Error) continue;
      std::string before;
      for (size_t j = i >= 6 ? i - 6 : 0; j < i; ++j) before += "\n  " + entries[j].Text;
      ADD_FAILURE() << entries[i].Text << "\nafter:" << before;
    }
    for (const char* text : {"There is no", "There In No", "Missing", "missing", "Can't parse"})
      EXPECT_FALSE(log->Contains(text)) << text;
  }
}

}  // namespace
}  // namespace game::scenarios
