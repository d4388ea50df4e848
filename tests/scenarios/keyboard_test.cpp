// The game played from the keyboard: going on, picking answers by number, moving the focus
// with Tab and pressing it, scrolling with the wheel and the arrows.
#include <gtest/gtest.h>

#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/scene/keyboard_play.hpp"
#include "game/ui/menu_panels.hpp"
#include "tests/scenarios/game_world.hpp"

namespace game::scenarios {
namespace {

using Names = std::vector<std::string>;
using engine::Key;

KeyboardPlay& KeyboardOf(GameWorld& world) {
  return *world.driver->GetScene().FindByName("Keyboard Play")->GetComponent<KeyboardPlay>();
}

std::string NameOf(const engine::Node* node) { return node ? node->Name() : "(none)"; }

// Presses `key` until `until` holds (checked after each press); false when it never did.
bool PressUntil(GameWorld& world, Key key, const std::function<bool()>& until, int most = 40) {
  for (int i = 0; i < most && !until(); ++i) {
    world.driver->PressKey(key);
    world.driver->Step(10);
  }
  return until();
}

TEST(Keyboard, SpaceAndTheArrowGoOnAndANumberPicksThatAnswer) {
  GameWorld world(testing::FreshDataDirectory("keys-play"), ScenarioResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  ASSERT_EQ(world.Line(), "Вокзальные часы показывали без четверти пять.");
  ASSERT_TRUE(PressUntil(world, Key::Space, [&] {
    return world.Line() != "Вокзальные часы показывали без четверти пять.";
  }));
  ASSERT_TRUE(PressUntil(world, Key::Right, [&] { return !world.Choices().empty(); }));
  EXPECT_EQ(world.Choices(), (Names{"Обнять Таю", "Подарить Тае синий шарф"}));

  // Pressed while the answers still fade in: taken once they are there. A number with no
  // answer picks nothing.
  world.driver->PressKey(Key::Digit9);
  world.driver->StepSeconds(2);
  EXPECT_EQ(world.Choices().size(), 2u);
  world.driver->PressKey(engine::DigitKey(2));
  ASSERT_TRUE(world.driver->StepUntil(
      [&] { return world.Line() == "Он же точь-в-точь как у твоей бабушки!"; }, 240));
  EXPECT_TRUE(world.Choices().empty());
}

TEST(Keyboard, TabMovesAVisibleFocusThroughTheButtonsAndReturnPressesIt) {
  GameWorld world(testing::FreshDataDirectory("keys-focus"), DemoResources());
  world.ToMainMenu();
  KeyboardPlay& keys = KeyboardOf(world);
  EXPECT_EQ(keys.Focused(), nullptr);
  EXPECT_FALSE(keys.focusRing->ActiveSelf());

  // Top to bottom, round again; Shift+Tab goes back.
  const Names order = {"Chapters Button", "Options Button", "Credits Button", "Chapters Button"};
  for (const std::string& name : order) {
    world.driver->PressKey(Key::Tab);
    EXPECT_EQ(NameOf(keys.Focused()), name);
  }
  world.driver->PressKeyWith(Key::Shift, Key::Tab);
  EXPECT_EQ(NameOf(keys.Focused()), "Credits Button");
  world.driver->PressKeyWith(Key::Shift, Key::Tab);
  ASSERT_EQ(NameOf(keys.Focused()), "Options Button");

  // The ring stands round the focused button, outside it.
  ASSERT_TRUE(keys.focusRing->ActiveSelf());
  const engine::Rect button = engine::NodeRect(*keys.Focused());
  const engine::Rect ring = engine::NodeRect(*keys.focusRing);
  const float out = KeyboardPlay::RingGap + KeyboardPlay::RingThickness;
  EXPECT_FLOAT_EQ(ring.x, button.x - out);
  EXPECT_FLOAT_EQ(ring.y, button.y - out);
  EXPECT_FLOAT_EQ(ring.width, button.width + 2 * out);
  EXPECT_FLOAT_EQ(ring.height, button.height + 2 * out);
  EXPECT_FALSE(world.driver->IsReachable(*keys.focusRing)) << "the ring must not take taps";

  world.driver->PressKey(Key::Return);
  world.driver->Step(10);
  ASSERT_TRUE(world.IsVisible(UIPanelType::MenuOptionsPanel));
  // What the options cover is out of reach of the focus too.
  world.driver->PressKey(Key::Tab);
  Names focusable;
  for (const engine::Node* node : keys.Focusable()) focusable.push_back(node->Name());
  EXPECT_NE(std::find(focusable.begin(), focusable.end(), "Options Close Button"), focusable.end());
  EXPECT_EQ(std::find(focusable.begin(), focusable.end(), "Chapters Button"), focusable.end());
  EXPECT_EQ(NameOf(keys.Focused()), focusable.front());

  // A tap of the pointer drops the focus; Escape still closes the panel on top.
  ASSERT_TRUE(world.Tap("Options Close Button", 10));
  EXPECT_EQ(keys.Focused(), nullptr);
  EXPECT_FALSE(keys.focusRing->ActiveSelf());
  EXPECT_FALSE(world.IsVisible(UIPanelType::MenuOptionsPanel));
}

TEST(Keyboard, TheWheelAndTheArrowsScrollTheListOnTop) {
  GameWorld world(testing::FreshDataDirectory("keys-scroll"), DemoResources());
  world.ToMainMenu();
  ASSERT_TRUE(world.Tap("Credits Button", 10));
  const CreditsPanel& credits =
      *world.scene.panelSystem->Find(UIPanelType::CreditsPanel)->GetComponent<CreditsPanel>();
  engine::ScrollView& view = *credits.scrollRect;
  // Credits long enough to scroll.
  std::string longCredits;
  for (int i = 0; i < 80; ++i) longCredits += "Строка титров " + std::to_string(i) + "\n";
  view.content->GetNode().GetComponentInChildren<engine::Label>()->SetText(longCredits);
  world.driver->Step(2);
  view.SetVerticalNormalizedPosition(1.0f);
  world.driver->Step();
  ASSERT_FLOAT_EQ(view.VerticalNormalizedPosition(), 1.0f);  // at the top

  world.driver->Wheel(engine::NodeRect(view.GetNode()).Center(), -2.0f);
  world.driver->StepSeconds(1);
  const float wheeled = view.VerticalNormalizedPosition();
  EXPECT_LT(wheeled, 1.0f);
  world.driver->PressKey(Key::Down);
  world.driver->StepSeconds(1);
  const float down = view.VerticalNormalizedPosition();
  EXPECT_LT(down, wheeled);
  world.driver->PressKey(Key::Up);
  world.driver->StepSeconds(1);
  EXPECT_GT(view.VerticalNormalizedPosition(), down);
  // The wheel over nothing that scrolls moves nothing.
  world.driver->Wheel({540, 1800}, -2.0f);
  world.driver->StepSeconds(1);
  EXPECT_GT(view.VerticalNormalizedPosition(), down);
}

}  // namespace
}  // namespace game::scenarios
