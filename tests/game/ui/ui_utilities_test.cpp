/*
 * Exercises the small input helpers around the panels: the back button, the button that opens a
 * panel by type, and the area that turns presses into story input. ButtonUnder builds the buttons,
 * and the tests click them through the driver or directly. What follows is read from the visible
 * panels, the log, or counters fed by bus subscriptions. The back button needs several frames to
 * find its panel and bind, so those tests count frames exactly.
 */
#include <gtest/gtest.h>

#include "engine/log/capture_sink.hpp"
#include "engine/ui/input_area.hpp"
#include "game/ui/input_trigger_panel.hpp"
#include "game/ui/open_panel_by_type_button.hpp"
#include "game/ui/panel_back_button.hpp"
#include "tests/game/ui/ui_test_world.hpp"

namespace game {
namespace {

using testing::UiTestWorld;
using Names = std::vector<std::string>;

// Puts the given number of plain nodes between the parent and the button: depth 2 gives parent,
// Level 0, Level 1, Back, and depth 0 puts Back right under the parent. Each node is stretched, so
// the button fills the parent's area at either depth.
engine::Button& ButtonUnder(UiTestWorld& world, engine::Node& parent, int depth) {
  engine::Node* node = &parent;
  for (int i = 0; i < depth; ++i) {
    node = &world.Scene().CreateNode("Level " + std::to_string(i), node);
    engine::EnsureRectTransform(*node).Stretch();
  }
  engine::Node& buttonNode = world.Scene().CreateNode("Back", node);
  engine::EnsureRectTransform(buttonNode).Stretch();
  buttonNode.AddComponent<engine::Image>();
  return buttonNode.AddComponent<engine::Button>();
}

TEST(PanelBackButton, ClosesItsPanelAndOpensThePreviousOne) {
  struct Case {
    UIPanelType previous;
    int depth;
    Names visibleAfterClick;
  };
  // Default as the previous panel means that nothing opens after the close. The depth of 2 makes
  // the button climb past nodes that are not panels.
  const std::vector<Case> cases = {
      {UIPanelType::Default, 0, {"HUDScreen"}},
      {UIPanelType::McPhonePanel, 0, {"HUDScreen", "McPhonePanel"}},
      {UIPanelType::Default, 2, {"HUDScreen"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    UiTestWorld world;
    world.AddPanel(UIPanelType::HUDScreen, true);
    world.AddPanel(UIPanelType::McPhonePanel, false);
    UIPanel& log = world.AddPanel(UIPanelType::StoryLogPanel, false);
    engine::Button& button = ButtonUnder(world, log.GetNode(), c.depth);
    auto& back = button.GetNode().AddComponent<PanelBackButton>(c.previous);
    world.StartPanelSystem();
    UiTestWorld::Show(UIPanelType::HUDScreen);
    // The button sits inside the log panel, which is inactive until this request. Its search
    // starts here, and the frame run by StartPanelSystem does not count.
    UiTestWorld::Show(UIPanelType::StoryLogPanel);
    // One frame a level to find the panel, one more to bind.
    world.driver.Step(c.depth + 1);
    EXPECT_FALSE(back.IsBound());
    // At depth 0 the button is unbound after one frame and bound after the second; at depth 2 it
    // is unbound after three and bound after the fourth.
    world.driver.Step();
    ASSERT_TRUE(back.IsBound());
    ASSERT_TRUE(world.driver.Click(button.GetNode()));
    EXPECT_EQ(world.Visible(), c.visibleAfterClick);
  }
}

TEST(PanelBackButton, OnAScreenItReportsAndRemovesItself) {
  UiTestWorld world;
  UIPanel& hud = world.AddPanel(UIPanelType::HUDScreen, true);
  engine::Button& button = ButtonUnder(world, hud.GetNode(), 0);
  button.GetNode().AddComponent<PanelBackButton>();
  world.StartPanelSystem();
  engine::ScopedLogCapture log;
  UiTestWorld::Show(UIPanelType::HUDScreen);
  // The node is expected to disappear, so it is watched through a handle, which turns false then;
  // the button reference would dangle.
  const engine::Handle<engine::Node> node(&button.GetNode());
  // Four frames are more than the two a button at depth 0 takes to bind in the test above.
  world.driver.Step(4);
  EXPECT_TRUE(
      log->Contains("Hey! You have added the PanelBackButton Component to the Screen Object: "
                    "HUDScreen! Do not do that .c"));
  // The handle is to the node, so the whole button must go and not just the component.
  EXPECT_FALSE(node);
}

// A derived button keeps its own click instead of the base show request.
class CountingButton : public engine::ComponentOf<CountingButton, OpenPanelByTypeButton> {
 public:
  void ClickOnOpenPanelByTypeButton() override { ++clicks; }
  int clicks = 0;
};

TEST(OpenPanelByTypeButton, ShowsItsTypeUnlessADerivedButtonTakesTheClick) {
  UiTestWorld world;
  world.AddPanel(UIPanelType::CreditsPanel, false);
  world.StartPanelSystem();
  engine::Button& plain = ButtonUnder(world, *world.root, 0);
  plain.GetNode().AddComponent<OpenPanelByTypeButton>(UIPanelType::CreditsPanel);
  // Clicks the button directly, with no pointer and no frame in between, so the component must be
  // listening as soon as it is added.
  plain.Click();
  EXPECT_EQ(world.Visible(), Names{"CreditsPanel"});

  // Closes the credits left by the first half, although they were added as an overlay and not as a
  // screen. Otherwise the last check would see them.
  PublisherSubscriber::Publish<CloseAllScreens>();
  engine::Button& derived = ButtonUnder(world, *world.root, 0);
  auto& counting = derived.GetNode().AddComponent<CountingButton>();
  // The type is set to a panel that exists, so the base click would open it. Without that, an
  // empty screen would prove nothing about the override.
  counting.settings.uiPanelType = UIPanelType::CreditsPanel;
  derived.Click();
  EXPECT_EQ(counting.clicks, 1);
  EXPECT_EQ(world.Visible(), Names{});
}

// The handlers are plain static functions with no object to write to, so the counts live in one
// static instance.
struct InputCounts {
  static InputCounts& Get() {
    static InputCounts counts;
    return counts;
  }
  int detected = 0, released = 0, clicks = 0;
  static void Detected() { ++Get().detected; }
  static void Released() { ++Get().released; }
  static void Clicked() { ++Get().clicks; }
};

TEST(InputTriggerPanel, PressesContinueTheStoryOnlyInPerson) {
  struct Case {
    StoryMode mode;
    double holdSeconds;
    int detected, released, clicks;
  };
  const std::vector<Case> cases = {
      {StoryMode::InPerson, 0.1, 1, 1, 1},
      // Released after the click window: a continue, not a click.
      {StoryMode::InPerson, 0.5, 1, 1, 0},
      // A chapter's first lines come before any mode is set.
      {StoryMode::None, 0.1, 1, 1, 1},
      {StoryMode::Messenger, 0.1, 0, 0, 0},
      {StoryMode::Blog, 0.1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.mode)) + " " + std::to_string(c.holdSeconds));
    UiTestWorld world;
    // The counts outlive a world and are zeroed for each case. The subscriptions and the story
    // mode must be set after the world is made, because its constructor resets both the bus and
    // the chapter system.
    InputCounts::Get() = {};
    PublisherSubscriber::AddSubscriber<InputWasDetectedAction>(Handler(&InputCounts::Detected),
                                                               true);
    PublisherSubscriber::AddSubscriber<InputWasReleasedAction>(Handler(&InputCounts::Released),
                                                               true);
    PublisherSubscriber::AddSubscriber<ClickWasDetectedAction>(Handler(&InputCounts::Clicked),
                                                               true);
    ChapterSystem::SetCurrentStoryMode(c.mode);
    // No panel system is started in this test, so world.system stays null and Visible must not be
    // called.
    engine::Node& area = world.Scene().CreateNode("Input", world.root);
    engine::EnsureRectTransform(area).Stretch();
    area.AddComponent<engine::InputArea>();
    auto& trigger = area.AddComponent<InputTriggerPanel>();
    // Places the click window between the two hold times: 0.1 s is a click, 0.5 s is only a press
    // and a release.
    trigger.clickDelay = 0.3f;
    ASSERT_TRUE(world.driver.Press(area));
    world.driver.StepSeconds(c.holdSeconds);
    ASSERT_TRUE(world.driver.Release(area));
    EXPECT_EQ(InputCounts::Get().detected, c.detected);
    EXPECT_EQ(InputCounts::Get().released, c.released);
    EXPECT_EQ(InputCounts::Get().clicks, c.clicks);
  }
}

}  // namespace
}  // namespace game
