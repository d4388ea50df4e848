/*
 * Checks how the panel system answers actions from the bus: what it shows, what it closes, which
 * music cues go out and what it logs when a request cannot be met. The usual sequence is a fresh
 * UiTestWorld, a Cast that adds six panels and starts the system, ShowAll to set the scene, a
 * cleared cue list, and then one published action. The cue list is static and shared between
 * worlds, so what setup put there has to be dropped before comparing. The last test stands apart
 * and checks that instantiated components keep their settings.
 */
#include "game/ui/ui_panel_system.hpp"

#include <gtest/gtest.h>

#include <any>

#include "engine/headless/headless_driver.hpp"
#include "engine/log/capture_sink.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "game/messenger/chat_list_panels.hpp"
#include "game/ui/open_panel_by_type_button.hpp"
#include "tests/game/ui/ui_test_world.hpp"

namespace game {
namespace {

using testing::UiTestWorld;
using Names = std::vector<std::string>;

// A panel that remembers the payloads it was shown with.
class RecordingPanel : public engine::ComponentOf<RecordingPanel, UIPanel> {
 public:
  // The base does the showing and this override only adds the record. A show without a payload is
  // noted as -1; a payload that is not an int makes any_cast throw.
  void ShowPanel(const std::any& data, bool onTop) override {
    UIPanel::ShowPanel(data, onTop);
    shows.push_back(data.has_value() ? std::any_cast<int>(data) : -1);
  }
  std::vector<int> shows;
};

// The standard cast: two screens and four overlays, one of them the phone.
struct Cast {
  // The system is started in the constructor, so a panel added to the world after the Cast is
  // unknown to it. Expected lists follow the order of these members and not the order of showing:
  // MainMenuScreen comes before HUDScreen even when the HUD was shown first.
  explicit Cast(UiTestWorld& world)
      : menu(world.AddPanel(UIPanelType::MainMenuScreen, true)),
        hud(world.AddPanel<RecordingPanel>(UIPanelType::HUDScreen, true)),
        phone(world.AddPanel(UIPanelType::McPhonePanel, false)),
        chat(world.AddPanel(UIPanelType::ActiveChatPanel, false)),
        log(world.AddPanel(UIPanelType::StoryLogPanel, false)),
        options(world.AddPanel<RecordingPanel>(UIPanelType::MenuOptionsPanel, false)) {
    world.StartPanelSystem();
  }
  UIPanel& menu;
  RecordingPanel& hud;
  UIPanel& phone;
  UIPanel& chat;
  UIPanel& log;
  RecordingPanel& options;
};

// Calls ShowPanel on the panels directly instead of publishing requests, so the closing rules do
// not run and several overlays can be up together. Find's result is used unchecked, so the types
// must belong to panels the system knows.
void ShowAll(UiTestWorld& world, const std::vector<UIPanelType>& types) {
  for (UIPanelType type : types) {
    world.system->Find(type)->ShowPanel({}, false);
  }
}

TEST(UIPanelSystem, RegistrationSetsMenuQuietlyAndClosesEverything) {
  UiTestWorld world;
  UIPanel& hud = world.AddPanel(UIPanelType::HUDScreen, true);
  // AddPanel leaves panels hidden, so the HUD is activated by hand to give the system something to
  // close.
  hud.GetNode().SetActive(true);
  // Without the first frame, the checks below see only what the creation step did.
  world.StartPanelSystem(false);
  EXPECT_EQ(GameStateSystem::CurrentState(), GameState::Menu);
  // The first Menu state shows no menu by itself.
  EXPECT_EQ(world.Visible(), Names{});
  EXPECT_EQ(UiTestWorld::Cues(), Names{});
}

TEST(UIPanelSystem, ShowRequestsFollowTheClosingRules) {
  struct Case {
    const char* name;
    std::vector<UIPanelType> visibleBefore;
    UIPanelType request;
    bool onTop;
    Names visibleAfter;
    Names cues;
  };
  // Closing the story log as a side effect of another request cues nothing in these cases, whereas
  // a hide request aimed at it cues "gameplay" in the hide test below. Showing the phone is silent
  // too; it is leaving it that makes a sound.
  const std::vector<Case> cases = {
      {"an overlay over two overlays closes both and keeps the screen",
       {UIPanelType::HUDScreen, UIPanelType::StoryLogPanel, UIPanelType::MenuOptionsPanel},
       UIPanelType::McPhonePanel,
       false,
       {"HUDScreen", "McPhonePanel"},
       {}},
      {"the chat over the phone: the phone cue, then the phone's close cue",
       {UIPanelType::HUDScreen, UIPanelType::McPhonePanel},
       UIPanelType::ActiveChatPanel,
       false,
       {"HUDScreen", "ActiveChatPanel"},
       {"phone", "gameplay"}},
      {"a visible panel is shown again without closing anything",
       {UIPanelType::HUDScreen, UIPanelType::StoryLogPanel, UIPanelType::MenuOptionsPanel},
       UIPanelType::MenuOptionsPanel,
       false,
       {"HUDScreen", "StoryLogPanel", "MenuOptionsPanel"},
       {}},
      {"the HUD cues the gameplay source even when it is visible",
       {UIPanelType::HUDScreen},
       UIPanelType::HUDScreen,
       false,
       {"HUDScreen"},
       {"gameplay"}},
      {"a screen request closes overlays but not the other screen",
       {UIPanelType::HUDScreen, UIPanelType::StoryLogPanel},
       UIPanelType::MainMenuScreen,
       false,
       {"MainMenuScreen", "HUDScreen"},
       {"phone"}},
      {"on top keeps the overlays",
       {UIPanelType::HUDScreen, UIPanelType::StoryLogPanel},
       UIPanelType::MenuOptionsPanel,
       true,
       {"HUDScreen", "StoryLogPanel", "MenuOptionsPanel"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiTestWorld world;
    Cast cast(world);
    ShowAll(world, c.visibleBefore);
    // Setup can send cues of its own; only those of the request are compared.
    UiTestWorld::Cues().clear();
    ShowPanelAction request;
    request.PanelType = c.request;
    request.OpenPanelOnTop = c.onTop;
    // No frame is stepped before the checks, so the request has to take full effect inside
    // Publish.
    PublisherSubscriber::Publish(request);
    EXPECT_EQ(world.Visible(), c.visibleAfter);
    EXPECT_EQ(UiTestWorld::Cues(), c.cues);
  }
}

TEST(UIPanelSystem, ShowingAVisiblePanelHandsItTheNewPayload) {
  UiTestWorld world;
  Cast cast(world);
  ShowPanelAction request;
  request.PanelType = UIPanelType::MenuOptionsPanel;
  request.Data = 1;
  PublisherSubscriber::Publish(request);
  // The panel is already visible at the second publish, but its ShowPanel must run again: the
  // record is {1, 2} and not {1}.
  request.Data = 2;
  PublisherSubscriber::Publish(request);
  EXPECT_EQ(cast.options.shows, (std::vector<int>{1, 2}));
}

TEST(UIPanelSystem, AMissingPanelIsReportedAndChangesNothing) {
  UiTestWorld world;
  Cast cast(world);
  ShowAll(world, {UIPanelType::HUDScreen, UIPanelType::StoryLogPanel});
  UiTestWorld::Cues().clear();
  engine::ScopedLogCapture log;
  UiTestWorld::Show(UIPanelType::CutscenePanel);
  UiTestWorld::Show(UIPanelType::ChapterSelectPanel);  // missing too, and it would cue the phone
  EXPECT_TRUE(log->Contains("There is no PANEL with Type - CutscenePanel"));
  EXPECT_TRUE(log->Contains("There is no PANEL with Type - ChapterSelectPanel"));
  EXPECT_EQ(world.Visible(), (Names{"HUDScreen", "StoryLogPanel"}));
  EXPECT_EQ(UiTestWorld::Cues(), Names{});

  // A panel whose object is gone counts as missing.
  cast.log.GetNode().Destroy();
  // The frame separates the destruction from the request, so the system is asked for a type it
  // once registered. From here on cast.log refers to a destroyed panel and must not be used.
  world.driver.Step();
  UiTestWorld::Show(UIPanelType::StoryLogPanel);
  EXPECT_TRUE(log->Contains("There is no PANEL with Type - StoryLogPanel"));
}

TEST(UIPanelSystem, GameStatesShowTheirScreen) {
  struct Case {
    GameState state;
    Names visibleAfter;
  };
  // Entering Game swaps the menu for the HUD and closes both overlays. That is stricter than a
  // plain request for a screen, which leaves the other screen up. ChapterComplete and None leave
  // the three panels as they were.
  const std::vector<Case> cases = {
      {GameState::Game, {"HUDScreen"}},
      {GameState::ChapterComplete, {"MainMenuScreen", "StoryLogPanel", "MenuOptionsPanel"}},
      {GameState::None, {"MainMenuScreen", "StoryLogPanel", "MenuOptionsPanel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.state)));
    UiTestWorld world;
    Cast cast(world);
    ShowAll(world, {UIPanelType::MainMenuScreen, UIPanelType::StoryLogPanel,
                    UIPanelType::MenuOptionsPanel});
    // The system put the game into Menu when it started, and none of the listed states is Menu, so
    // every case is a real change of state.
    GameStateSystem::SetCurrentState(c.state);
    EXPECT_EQ(world.Visible(), c.visibleAfter);
  }
  // Back to the state it already has: no change, so nothing closes.
  UiTestWorld world;
  Cast cast(world);
  ShowAll(world, {UIPanelType::HUDScreen, UIPanelType::StoryLogPanel});
  // Menu is the state since the system started, so this sets the same value again.
  GameStateSystem::SetCurrentState(GameState::Menu);
  EXPECT_EQ(world.Visible(), (Names{"HUDScreen", "StoryLogPanel"}));
}

TEST(UIPanelSystem, HideRequestsCueByTypeAndIgnoreHiddenPanels) {
  struct Case {
    UIPanelType type;
    Names cues;
  };
  const std::vector<Case> cases = {
      {UIPanelType::StoryLogPanel, {"gameplay"}},
      // The phone cues on the request and again on its own close.
      {UIPanelType::McPhonePanel, {"gameplay", "gameplay"}},
      {UIPanelType::MenuOptionsPanel, {}},
      {UIPanelType::HUDScreen, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.type)));
    UiTestWorld world;
    Cast cast(world);
    ShowAll(world, {c.type});
    UiTestWorld::Cues().clear();
    PublisherSubscriber::Publish(HidePanelAction{c.type});
    EXPECT_EQ(world.Visible(), Names{});
    EXPECT_EQ(UiTestWorld::Cues(), c.cues);
    // The same request now meets a hidden panel. Even the phone, which cued twice a moment ago,
    // must stay silent.
    UiTestWorld::Cues().clear();
    PublisherSubscriber::Publish(HidePanelAction{c.type});
    EXPECT_EQ(UiTestWorld::Cues(), Names{});
  }
  UiTestWorld world;
  Cast cast(world);
  engine::ScopedLogCapture log;
  // A type made from the bare number 7 must be turned away with a log message.
  PublisherSubscriber::Publish(HidePanelAction{static_cast<UIPanelType>(7)});
  EXPECT_TRUE(log->Contains("out of the range"));
}

TEST(UIPanelSystem, CloseAllPanelsKeepsScreensAndCloseAllScreensDoesNot) {
  UiTestWorld world;
  Cast cast(world);
  ShowAll(world, {UIPanelType::HUDScreen, UIPanelType::McPhonePanel, UIPanelType::StoryLogPanel});
  UiTestWorld::Cues().clear();
  // The story log closes here as well but adds no cue, which is why a single "gameplay" is
  // expected.
  PublisherSubscriber::Publish<game::CloseAllPanels>();
  EXPECT_EQ(world.Visible(), Names{"HUDScreen"});
  EXPECT_EQ(UiTestWorld::Cues(), Names{"gameplay"});  // the phone's close
  PublisherSubscriber::Publish<CloseAllScreens>();
  EXPECT_EQ(world.Visible(), Names{});
}

TEST(UIPanelSystem, ASecondPanelOfOneTypeIsRefused) {
  UiTestWorld world;
  UIPanel& first = world.AddPanel(UIPanelType::StoryLogPanel, false);
  world.AddPanel(UIPanelType::StoryLogPanel, false);
  // Capture starts after both panels were added, because the duplicate is noticed when the system
  // goes through its list and not when a panel is created.
  engine::ScopedLogCapture log;
  world.StartPanelSystem();
  EXPECT_TRUE(log->Contains("a second panel of type StoryLogPanel"));
  // The first panel added keeps the type; the later one does not replace it.
  EXPECT_EQ(world.system->Find(UIPanelType::StoryLogPanel), &first);
}

TEST(UIPanelSystem, LaunchShowsTheSplashAtTheFirstFrame) {
  UiTestWorld world;
  Cast cast(world);
  world.AddPanel(UIPanelType::StoryScreen, true);
  // Registered after the system started: rebuild with the splash included.
  world.system->GetNode().Destroy();
  world.driver.Step();
  // Leaves out the first frame so that the moment before the splash can be checked: nothing is
  // visible after creation, and one step later the splash is.
  world.StartPanelSystem(false);
  EXPECT_EQ(world.Visible(), Names{});
  world.driver.Step();
  EXPECT_EQ(world.Visible(), Names{"StoryScreen"});
}

// Copies of the panel system, a button that opens a panel and a marked entry (each a template's
// instance) keep every setting they were given.
TEST(UiSettingsCopy, AnInstanceKeepsEverySetting) {
  engine::HeadlessDriver driver;
  engine::Scene& scene = driver.GetScene();
  engine::Node& outside = scene.CreateNode("Outside");
  outside.SetActive(false);  // the copies stay asleep
  UIPanel& panel = outside.CreateChild("Panel").AddComponent<RecordingPanel>();
  engine::Node& mark = outside.CreateChild("Mark");
  // The template is held by this pointer and is not a node of the scene; only the instances made
  // from it below are placed under Outside.
  std::unique_ptr<engine::Node> source = engine::Node::CreateTemplate("Interface");
  auto& system = source->AddComponent<UIPanelSystem>(std::vector<UIPanel*>{&panel});
  auto& opener = source->AddComponent<OpenPanelByTypeButton>(UIPanelType::CreditsPanel);
  auto& entry = source->AddComponent<ChatButton>();
  entry.settings.markerObject = &mark;

  // The panel and the mark lie outside the template, so a copy must hold the very same pointers as
  // its source and not ones to new objects.
  EXPECT_EQ(scene.Instantiate(system, &outside).settings.uiPanelsListReference,
            std::vector<UIPanel*>{&panel});
  EXPECT_EQ(scene.Instantiate(opener, &outside).settings.uiPanelType, UIPanelType::CreditsPanel);
  EXPECT_EQ(scene.Instantiate(entry, &outside).settings.markerObject, &mark);
}

}  // namespace
}  // namespace game
