/*
 * Checks the full-screen cutscene and ending panels, from opening them to the events they send
 * when the player goes on. Tests build a panel under a headless canvas, open it with typed data in
 * a std::any, step time or click, and then look at the panel and at a list of recorded events. Bus
 * subscribers write that list, so it shows the order of state changes, panel requests and story
 * input, which several tests depend on. The cutscene tag, the bus and the game systems are static
 * and outlive a panel, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/headless/headless_driver.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/all_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/save_system.hpp"
#include "game/core/types/show_cutscene_panel_data.hpp"
#include "game/core/types/show_ending_panel_data.hpp"
#include "game/presentation/cutscene_panel.hpp"
#include "game/presentation/cutscene_preset.hpp"
#include "game/presentation/ending_panel.hpp"
#include "game/presentation/stage_panels.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_builder.hpp"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// The handlers are plain functions with no object behind them, so they share this one static list.
// It also collects what a test's own setup causes, so tests clear it just before the step they
// want to check.
Strings& Events() {
  static Strings events;
  return events;
}
void OnInput() { Events().push_back("Input"); }
// The panel type is written as its number, so an expected entry reads "Show(50)" or "Show(1)".
void OnShow(const ShowPanelAction& show) {
  Events().push_back("Show(" + std::to_string(int(show.PanelType)) + ")");
}
void OnState(const GameStateChangeAction& change) {
  Events().push_back("State(" + std::string(ToString(change.GameState)) + ")");
}
void OnStart(const StartStoryAction& start) {
  Events().push_back("Start(" + std::to_string(start.CurrentStoryIndex) + ")");
}
void OnMode(const StoryModeChangeAction& change) {
  Events().push_back("Mode(" + std::string(ToString(change.CurrentStoryMode)) + ")");
}

// A headless scene with the full-screen panels under a canvas; a store in memory and the chapter
// presets of the core tests.
class FullScreenPanelsTest : public ::testing::Test {
 protected:
  // The static systems are reset before anything subscribes, because a later bus reset would drop
  // the recorders again. The context holds a plain pointer to the store member, so it must not be
  // used after the fixture is gone.
  FullScreenPanelsTest() : ui(theme) {
    PublisherSubscriber::Reset();
    GameStateSystem::ResetForTests();
    ChapterSystem::ResetForTests();
    SaveSystem::ResetForTests();
    CutscenePanel::SetCutsceneTag("");
    GameContext context;
    context.Store = &store;
    context.ResourcesRoot = std::filesystem::path(PARLOWEN_TEST_DATA) / "core/Resources";
    GameServices::Set(context);
    Events().clear();
    PublisherSubscriber::AddSubscriber<InputWasReleasedAction>(Handler(&OnInput), true);
    PublisherSubscriber::AddSubscriber<ShowPanelAction>(
        ParameterizedAction<ShowPanelAction>(&OnShow), true);
    PublisherSubscriber::AddSubscriber<GameStateChangeAction>(
        ParameterizedAction<GameStateChangeAction>(&OnState), true);
    PublisherSubscriber::AddSubscriber<StartStoryAction>(
        ParameterizedAction<StartStoryAction>(&OnStart), true);
    PublisherSubscriber::AddSubscriber<StoryModeChangeAction>(
        ParameterizedAction<StoryModeChangeAction>(&OnMode), true);
    canvas = &driver.GetScene().CreateNode("UI");
    canvas->AddComponent<engine::Canvas>();
    engine::EnsureRectTransform(*canvas);
    driver.Step();
  }
  // This body runs before the members are destroyed, so the services let go of the store while it
  // still exists. The Cutscene participant is replaced by an empty one because a test may have
  // registered the real one.
  ~FullScreenPanelsTest() override {
    PublisherSubscriber::Reset();
    GameStateSystem::ResetForTests();
    ChapterSystem::ResetForTests();
    SaveSystem::ResetForTests();
    SaveSystem::SetParticipant(SaveSystem::Participant::Cutscene, {});
    CutscenePanel::SetCutsceneTag("");
    GameServices::Reset();
  }

  // The two cutscenes differ on purpose: "cut_tram" has two frames and a caption, "cut_tram_night"
  // one frame and none. One tag also begins with the other, so loading the wrong one would be
  // noticed.
  CutscenePanel& Cutscenes() {
    CutscenePanel& panel = BuildCutscenePanel(*canvas, ui);
    auto container = std::make_shared<CutscenesContainer>();
    container->Add(BuildCutsceneTemplate("cut_tram", {"Art/tram_1", "Art/tram_2"}, 1.0f, "fade",
                                         "cutTramCaption"));
    container->Add(BuildCutsceneTemplate("cut_tram_night", {"Art/night"}, 1.0f, "fade"));
    panel.cutscenesContainer = container;
    return panel;
  }
  // Static, so that a lambda without captures can open a cutscene as well.
  static void Show(CutscenePanel& panel, const std::string& tag) {
    panel.ShowPanel(std::any(ShowCutscenePanelData{tag, "fade"}), false);
  }

  engine::HeadlessDriver driver;
  engine::SaveStore store;
  engine::ScopedLogCapture log;
  // Members are built in the order they are declared, and the constructor hands theme to ui, so
  // theme has to stay above it.
  Theme theme = Theme::Defaults();
  UiBuilder ui;
  engine::Node* canvas = nullptr;
};

TEST_F(FullScreenPanelsTest,
       TheContinueButtonWaitsFiveSecondsOfRealTimeEvenWithTheGameClockStopped) {
  CutscenePanel& panel = Cutscenes();
  // A time scale of zero stops game time but not real time. The button must still appear, or a
  // stopped game clock would leave the player stuck on the cutscene.
  driver.GetEngine().GetTime().SetTimeScale(0.0f);
  Show(panel, "cut_tram");
  EXPECT_TRUE(panel.IsVisible());
  EXPECT_EQ(CutscenePanel::CutsceneTag(), "cut_tram");
  ASSERT_NE(panel.LoadedCutscene(), nullptr);
  EXPECT_EQ(panel.LoadedCutscene()->Parent(), panel.cutsceneRoot);
  // Meanwhile a bar fills with the wait.
  driver.StepSeconds(2.5);
  EXPECT_TRUE(panel.pauseBar->ActiveInHierarchy());
  // The right anchor of the fill is the share of the wait that has passed: 2.5 s of 5 s gives 0.5.
  EXPECT_NEAR(panel.pauseBarFill->AnchorMax().x, 0.5f, 0.05f);
  // The steps add up to 4.9 s here and to 5.1 s after the next one, so the two checks sit just on
  // either side of the five seconds.
  driver.StepSeconds(2.4);
  EXPECT_FALSE(panel.continueButton->ActiveSelf());
  driver.StepSeconds(0.2);
  EXPECT_TRUE(panel.continueButton->ActiveSelf());
  EXPECT_FALSE(panel.pauseBar->ActiveSelf());
  // The game clock held the animation on its first frame.
  EXPECT_EQ(panel.LoadedCutscene()->GetComponent<CutscenePreset>()->CurrentFrame(), 0);
}

TEST_F(FullScreenPanelsTest, ACutsceneWithACaptionShowsItOnItsBandAndOneWithoutHidesTheBand) {
  CutscenePanel& panel = Cutscenes();
  const engine::Node& band = *panel.captionText->GetNode().Parent();
  Show(panel, "cut_tram");
  EXPECT_TRUE(band.ActiveSelf());
  EXPECT_EQ(panel.captionText->GetNode().GetComponent<InterfaceTextLabel>()->key, "cutTramCaption");
  // The second cutscene is opened over the first without closing it, so the band shown for the old
  // caption has to be hidden by the new request.
  Show(panel, "cut_tram_night");
  EXPECT_FALSE(band.ActiveSelf());
}

TEST_F(FullScreenPanelsTest, TheFramesFadeIntoOneAnotherInGameTime) {
  CutscenePanel& panel = Cutscenes();
  Show(panel, "cut_tram");
  const CutscenePreset& preset = *panel.LoadedCutscene()->GetComponent<CutscenePreset>();
  EXPECT_EQ(preset.frames[1]->GetColor().a, 0.0f);
  // After 1.2 s the second picture has begun to appear. One second later it is the current frame
  // and the first picture is fully transparent, so the two no longer mix.
  driver.StepSeconds(1.2);
  EXPECT_GT(preset.frames[1]->GetColor().a, 0.0f);
  driver.StepSeconds(1.0);
  EXPECT_EQ(preset.CurrentFrame(), 1);
  EXPECT_EQ(preset.frames[0]->GetColor().a, 0.0f);
}

TEST_F(FullScreenPanelsTest, ContinuingGoesBackInPersonAndOnWithTheStory) {
  CutscenePanel& panel = Cutscenes();
  ChapterSystem::SetCurrentStoryMode(StoryMode::Cutscene);
  Show(panel, "cut_tram");
  // The handle is taken while the cutscene is loaded, so the test can see after the next step that
  // the node was really destroyed and not just hidden.
  const engine::Handle<engine::Node> shown = panel.LoadedCutscene();
  Events().clear();
  driver.StepSeconds(5.1);
  ASSERT_TRUE(driver.Click(*panel.continueButton));
  // The order is the point here: the mode changes first, then the panel is requested, and the
  // story input comes last, so the next line already runs in the in-person mode.
  EXPECT_EQ(Events(), (Strings{"Mode(InPerson)", "Show(50)", "Input"}));
  EXPECT_EQ(CutscenePanel::CutsceneTag(), "");
  EXPECT_FALSE(panel.IsVisible());
  driver.Step();
  EXPECT_FALSE(shown);
}

TEST_F(FullScreenPanelsTest, ACutsceneOpenedByTheNextLineStaysOnScreen) {
  // The handler below has to be a plain function, so it can't capture the panel and reaches it
  // through this static pointer. The fixture drops the subscriber when it resets the bus.
  static CutscenePanel* opened = nullptr;
  CutscenePanel& panel = Cutscenes();
  opened = &panel;
  Show(panel, "cut_tram");
  PublisherSubscriber::AddSubscriber<InputWasReleasedAction>(
      Handler(+[] { Show(*opened, "cut_tram_night"); }), true);
  // The subscriber opens the next cutscene while this call is still running. If the panel hid
  // itself or cleared its tag after sending the input, it would take the new cutscene away with
  // the old one.
  panel.ContinueStory();
  EXPECT_TRUE(panel.IsVisible());
  EXPECT_EQ(CutscenePanel::CutsceneTag(), "cut_tram_night");
  ASSERT_NE(panel.LoadedCutscene(), nullptr);
  EXPECT_EQ(panel.LoadedCutscene()->GetComponent<CutscenePreset>()->CutsceneTag(),
            "cut_tram_night");
}

TEST_F(FullScreenPanelsTest, AnUnknownCutsceneIsReportedAndTheStoryCanStillGoOn) {
  CutscenePanel& panel = Cutscenes();
  Show(panel, "cut_moon");
  EXPECT_TRUE(log->Contains("Cutscene: there is no cutscene with the tag \"cut_moon\""));
  EXPECT_EQ(panel.LoadedCutscene(), nullptr);
  // The wait runs even though nothing was loaded. Without it the continue button would not appear,
  // and a wrong tag in the script would end the story there.
  driver.StepSeconds(5.1);
  EXPECT_TRUE(panel.continueButton->ActiveSelf());
}

TEST_F(FullScreenPanelsTest,
       TheCutsceneTagIsSavedOnlyWhileACutsceneIsShownAndComesBackInCutsceneMode) {
  CutscenePanel& panel = Cutscenes();
  CutscenePanel::RegisterSaveParticipant();
  GameStateSystem::SetCurrentState(GameState::Game);
  ChapterSystem::SetCurrentStoryMode(StoryMode::Cutscene);
  Show(panel, "cut_tram");
  SaveSystem::SaveGameState();
  EXPECT_EQ(store.Load<std::string>(SaveKeys::CutsceneSaveCutsceneTag, ""), "cut_tram");

  // Continuing clears the tag and leaves cutscene mode. The key is deleted and the mode set back,
  // so when the second save writes no key, the empty tag is the only reason left.
  panel.ContinueStory();
  store.Delete(SaveKeys::CutsceneSaveCutsceneTag);
  ChapterSystem::SetCurrentStoryMode(StoryMode::Cutscene);
  SaveSystem::SaveGameState();
  EXPECT_FALSE(store.Exists(SaveKeys::CutsceneSaveCutsceneTag));

  // The tag is put straight into the store, as if an earlier session had saved it. The mode is
  // still Cutscene from above, and opening the chapter brings the tag back into the static field.
  store.Save(SaveKeys::CutsceneSaveCutsceneTag, std::string("cut_tram_night"));
  SaveSystem::OnChapterOpenLoad();
  EXPECT_EQ(CutscenePanel::CutsceneTag(), "cut_tram_night");
}

TEST_F(FullScreenPanelsTest, EndingLinesReplaceEachOtherAndTheLastOneOffersReplayOrMenu) {
  EndingPanel& panel = BuildEndingPanel(*canvas, ui);
  panel.ShowPanel({}, false);
  GameStateSystem::SetCurrentState(GameState::Game);
  // Both texts arrive during play, so the second simply replaces the first and only the next
  // button is offered.
  PublisherSubscriber::Publish(SendEndingTextAction{"Первая строка."});
  PublisherSubscriber::Publish(SendEndingTextAction{"Вторая строка."});
  EXPECT_EQ(panel.contentText->Text(), "Вторая строка.");
  EXPECT_TRUE(panel.getNextTextButton->ActiveSelf());
  EXPECT_FALSE(panel.restartChapterButton->ActiveSelf());
  EXPECT_FALSE(panel.quitToMenuButton->ActiveSelf());
  Events().clear();
  ASSERT_TRUE(driver.Click(*panel.getNextTextButton));
  EXPECT_EQ(Events(), Strings{"Input"});

  // The state is set before the last text is sent. In ChapterComplete the next button gives way to
  // replay and menu, since there is no further line to ask for.
  GameStateSystem::SetCurrentState(GameState::ChapterComplete);
  PublisherSubscriber::Publish(SendEndingTextAction{"Конец."});
  EXPECT_EQ(panel.contentText->Text(), "Конец.");
  EXPECT_FALSE(panel.getNextTextButton->ActiveSelf());
  EXPECT_TRUE(panel.restartChapterButton->ActiveSelf());
  EXPECT_TRUE(panel.quitToMenuButton->ActiveSelf());
}

TEST_F(FullScreenPanelsTest, TheEndingShowsThePictureOfTheEndingTheScriptNames) {
  EndingPanel& panel = BuildEndingPanel(*canvas, ui);
  ASSERT_NE(panel.endingPicture, nullptr);
  panel.pictures = {{"ending_stay", {"Art/stay", 8, 8}}, {"ending_leave", {"Art/leave", 8, 8}}};
  // The id in the request picks the entry of the same name, here the second one, so a panel that
  // just took the first picture would fail.
  panel.ShowPanel(std::any(ShowEndingPanelData{"ending_leave"}), false);
  EXPECT_EQ(panel.endingPicture->Picture().path, "Art/leave");
  // An id without a picture, or a request without an id, keeps the picture shown.
  panel.ShowPanel(std::any(ShowEndingPanelData{"ending_unknown"}), false);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Ending: there is no ending ending_unknown"));
  panel.ShowPanel({}, false);
  EXPECT_EQ(panel.endingPicture->Picture().path, "Art/leave");
}

TEST_F(FullScreenPanelsTest, TheEndingsTitleStandsOnItsBandAboveTheTextAndAnUntitledOneHasNone) {
  EndingPanel& panel = BuildEndingPanel(*canvas, ui);
  panel.titleKeys = {{"ending_leave", "endingLeaveTitle"}};
  const engine::Node& band = *panel.titleText->GetNode().Parent();
  panel.ShowPanel(std::any(ShowEndingPanelData{"ending_leave"}), false);
  // The rectangles are read after a frame has been stepped. Y grows downwards here, so a band
  // above the text has its bottom at or before the top of the content, and a top of at least 0
  // keeps it on the screen.
  driver.Step();
  ASSERT_TRUE(band.ActiveInHierarchy());
  EXPECT_EQ(panel.titleText->GetNode().GetComponent<InterfaceTextLabel>()->key, "endingLeaveTitle");
  EXPECT_LE(engine::NodeRect(band).Bottom(), engine::NodeRect(*panel.contentRoot).Top());
  EXPECT_GE(engine::NodeRect(band).Top(), 0.0f);
  // Only "ending_leave" has a title key. The band was visible until now, so this also checks that
  // an untitled ending hides the band left by the one before.
  panel.ShowPanel(std::any(ShowEndingPanelData{"ending_stay"}), false);
  EXPECT_FALSE(band.ActiveSelf());
}

TEST_F(FullScreenPanelsTest, ReplaySetsTheGameStateBeforeTheChapterStartsAgain) {
  ChapterSystem::Initialize();
  ChapterSystem::SetLastOpenedChapterIndex(1);
  EndingPanel& panel = BuildEndingPanel(*canvas, ui);
  panel.ShowPanel({}, false);
  GameStateSystem::SetCurrentState(GameState::ChapterComplete);
  // The list already holds the change to ChapterComplete made by the setup, so it is cleared to
  // leave only what the replay causes.
  Events().clear();
  panel.RestartChapter();
  // The state comes first because whatever reacts to the start of the story must already find the
  // game in play. The 1 is the last opened chapter index set above.
  EXPECT_EQ(Events(), (Strings{"State(Game)", "Start(1)"}));
  EXPECT_FALSE(panel.IsVisible());

  // Replaying hid the panel, so it is shown again before the way to the menu is tried.
  panel.ShowPanel({}, false);
  Events().clear();
  panel.QuitToMenu();
  EXPECT_EQ(Events(), (Strings{"State(Menu)", "Show(1)"}));
}

}  // namespace
}  // namespace game
