// A layout test per screen of the demo campaign that had none: the screen shown as a player meets
// it, then its regions compared (tests/engine/support/layout_faults.hpp), never its pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/story/story_lines_parser.hpp"
#include "game/ui/chapter_panels.hpp"
#include "tests/engine/support/layout_faults.hpp"
#include "tests/scenarios/game_world.hpp"

namespace game::scenarios {
namespace {

using engine::testing::Covers;
using engine::testing::LayoutFaults;
using Faults = std::vector<std::string>;

const engine::Node& Panel(GameWorld& world, UIPanelType type) {
  return world.scene.panelSystem->Find(type)->GetNode();
}

engine::Rect RectOf(const engine::Node& screen, const char* name) {
  const engine::Node* node = screen.FindRecursive(name);
  EXPECT_NE(node, nullptr) << name;
  return node ? engine::NodeRect(*node) : engine::Rect{};
}

// In play in the first chapter, the first line read.
void InPlay(GameWorld& world) {
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  world.driver->StepSeconds(1.0);
}

TEST(ScreenLayout, TheSplashHasItsArtAboveTheTitleAndNothingCut) {
  GameWorld world(testing::FreshDataDirectory("layout-splash"), DemoResources());
  world.driver->Step(5);
  ASSERT_TRUE(world.IsVisible(UIPanelType::StoryScreen));
  const engine::Node& splash = Panel(world, UIPanelType::StoryScreen);
  EXPECT_EQ(LayoutFaults(splash), Faults{});
  EXPECT_LE(RectOf(splash, "Key Art").Bottom(), RectOf(splash, "Title").Top());
  EXPECT_LE(RectOf(splash, "Title").Bottom(), RectOf(splash, "Subtitle").Top());
  EXPECT_LE(RectOf(splash, "Subtitle").Bottom(), engine::Canvas::ReferenceHeight);
}

// With no save to resume, the other buttons close up under the title; a card opened over the
// menu hides every button of it, none peeking out under the card's edge.
TEST(ScreenLayout, TheMainMenuClosesUpWithoutResumeAndItsCardsHideIt) {
  GameWorld world(testing::FreshDataDirectory("layout-menu"), DemoResources());
  world.ToMainMenu();
  const engine::Node& menu = Panel(world, UIPanelType::MainMenuScreen);
  ASSERT_FALSE(menu.FindRecursive("Resume Button")->ActiveInHierarchy());
  EXPECT_EQ(LayoutFaults(menu), Faults{});
  EXPECT_EQ(RectOf(menu, "Chapters Button").Top(), RectOf(menu, "Menu Buttons").Top());
  struct Card {
    const char* open;
    UIPanelType type;
    const char* close;
  };
  for (const Card& c :
       {Card{"Credits Button", UIPanelType::CreditsPanel, "Credits Close Button"},
        Card{"Options Button", UIPanelType::MenuOptionsPanel, "Options Close Button"}}) {
    SCOPED_TRACE(c.open);
    ASSERT_TRUE(world.TapWhenReachable(menu.FindRecursive(c.open)));
    ASSERT_TRUE(world.IsVisible(c.type));
    const engine::Node& panel = Panel(world, c.type);
    const engine::Rect card = RectOf(panel, "Card");
    for (const char* button : {"Chapters Button", "Options Button", "Credits Button"})
      EXPECT_TRUE(Covers(card, RectOf(menu, button))) << button;
    ASSERT_TRUE(world.TapWhenReachable(panel.FindRecursive(c.close)));
    world.driver->Step(2);
  }
}

// A finished chapter's card offers restart alone, in the middle where start stands, not on the
// left half that it shares with resume when a save waits.
TEST(ScreenLayout, TheRestartOfAFinishedChapterStandsAloneInTheMiddle) {
  GameWorld world(testing::FreshDataDirectory("layout-chapters"), DemoResources());
  world.ToMainMenu();
  ChapterSystem::SetLastOpenedChapterIndex(1);  // the first chapter finished
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  world.driver->Step(2);
  const ChapterSelectPanel& select = *world.scene.chapterSelect;
  const engine::Rect start = engine::NodeRect(*world.scene.startChapterButton);
  world.driver->Drag({200, 800}, {900, 800}, 12);
  world.driver->StepUntil([&] { return !select.IsSnapping(); }, 240);
  ASSERT_EQ(select.CurrentChapterIndex(), 0);
  const engine::Node& restart = *world.scene.restartChapterButton;
  ASSERT_TRUE(restart.ActiveInHierarchy());
  EXPECT_FALSE(world.scene.resumeChapterButton->ActiveInHierarchy());
  EXPECT_EQ(engine::NodeRect(restart), start);
  EXPECT_EQ(LayoutFaults(Panel(world, UIPanelType::ChapterSelectPanel)), Faults{});
}

// Each row reads from its caption on the left to its button on the right; the small print
// (version, the player's code) stays on the card under the last button.
TEST(ScreenLayout, TheOptionsRowsKeepCaptionAndButtonApartOnTheCard) {
  GameWorld world(testing::FreshDataDirectory("layout-options"), DemoResources());
  InPlay(world);
  ASSERT_TRUE(world.TapWhenReachable(world.driver->GetScene().FindByName("HUD Options Button")));
  ASSERT_TRUE(world.IsVisible(UIPanelType::MenuOptionsPanel));
  const engine::Node& options = Panel(world, UIPanelType::MenuOptionsPanel);
  EXPECT_EQ(LayoutFaults(options), Faults{});
  const engine::Rect card = RectOf(options, "Card");
  for (const char* row : {"Language Label", "Sound On Label", "Notifications On Label"}) {
    SCOPED_TRACE(row);
    const engine::Node* caption = options.FindRecursive(row);
    ASSERT_NE(caption, nullptr);
    const engine::Rect text = engine::testing::TextBounds(*caption->GetComponent<engine::Label>());
    // the row's button: the first control at the caption's height
    bool found = false;
    for (const engine::Button* button : options.GetComponentsInChildren<engine::Button>()) {
      const engine::Rect rect = engine::NodeRect(button->GetNode());
      if (rect.Top() > text.Bottom() || rect.Bottom() < text.Top() || rect.Left() < card.Center().x)
        continue;
      found = true;
      EXPECT_LT(text.Right(), rect.Left()) << button->GetNode().Name();
    }
    EXPECT_TRUE(found);
  }
  float lowestControl = 0.0f;
  for (const engine::Button* button : options.GetComponentsInChildren<engine::Button>())
    lowestControl = std::max(lowestControl, engine::NodeRect(button->GetNode()).Bottom());
  for (const char* small : {"Version Text", "Player Id Text"}) {
    EXPECT_TRUE(Covers(card, RectOf(options, small))) << small;
    EXPECT_GE(RectOf(options, small).Top(), lowestControl) << small;
  }
}

// The reason for the wait (where the texts know it, else a word of patience), the bar, the
// countdown and the button one under the other on the card; the way to the menu above the card.
TEST(ScreenLayout, TheGenericTimerStacksItsPartsOnTheCardUnderTheMenuButton) {
  struct Case {
    const char* tag;
    const char* title;
  };
  for (const Case& c : {Case{"saturday", "До субботы"}, Case{"lunch", "Подождите немного"}}) {
    SCOPED_TRACE(c.tag);
    GameWorld world(testing::FreshDataDirectory("layout-timer"), DemoResources());
    InPlay(world);
    StoryLinesParser::ParseToStoryLine(std::string("$SetGenericTimer(") + c.tag + ", 30)$");
    world.driver->StepSeconds(1.0);
    ASSERT_TRUE(world.IsVisible(UIPanelType::GenericTimerPanel));
    const engine::Node& timer = Panel(world, UIPanelType::GenericTimerPanel);
    EXPECT_EQ(LayoutFaults(timer), Faults{});
    EXPECT_EQ(timer.FindRecursive("Title")->GetComponent<engine::Label>()->Text(), c.title);
    const engine::Rect card = RectOf(timer, "Timer Card");
    const char* order[] = {"Title", "Progress Track", "Timer State", "Skip For Rv Button"};
    for (size_t i = 0; i < std::size(order); ++i) {
      SCOPED_TRACE(order[i]);
      EXPECT_TRUE(Covers(card, RectOf(timer, order[i])));
      if (i > 0) {
        EXPECT_LE(RectOf(timer, order[i - 1]).Bottom(), RectOf(timer, order[i]).Top());
      }
    }
    EXPECT_LE(RectOf(timer, "Timer Menu Button").Bottom(), card.Top());
    const engine::Node& menu = *timer.FindRecursive("Timer Menu Button");
    EXPECT_TRUE(world.driver->IsReachable(menu));
    // a box of its own, not one in the colour of the screen behind it
    EXPECT_NE(menu.GetComponent<engine::Image>()->GetColor(),
              timer.GetComponent<engine::Image>()->GetColor());
  }
}

// The caption's band at the top and the wait bar at the bottom leave the picture between them;
// the continue button, once shown after the pause, covers neither.
TEST(ScreenLayout, TheCutsceneKeepsCaptionBarAndContinueApart) {
  GameWorld world(testing::FreshDataDirectory("layout-cutscene"), DemoResources());
  InPlay(world);
  StoryLinesParser::ParseToStoryLine("$SetCutscene(cut_night_tram, fade)$");
  world.driver->StepSeconds(1.0);
  ASSERT_TRUE(world.IsVisible(UIPanelType::CutscenePanel));
  const engine::Node& cutscene = Panel(world, UIPanelType::CutscenePanel);
  EXPECT_EQ(LayoutFaults(cutscene), Faults{});
  const engine::Rect caption = RectOf(cutscene, "Cutscene Caption");
  const engine::Rect bar = RectOf(cutscene, "Cutscene Pause Bar");
  EXPECT_TRUE(cutscene.FindRecursive("Cutscene Pause Bar")->ActiveInHierarchy());
  EXPECT_GE(caption.Top(), 0.0f);
  EXPECT_LT(caption.Bottom(), engine::Canvas::ReferenceHeight / 4);
  EXPECT_GT(bar.Top(), engine::Canvas::ReferenceHeight * 3 / 4);
  EXPECT_LE(bar.Bottom(), engine::Canvas::ReferenceHeight);

  world.driver->StepSeconds(5.0);
  const engine::Node& next = *cutscene.FindRecursive("Cutscene Continue Button");
  ASSERT_TRUE(next.ActiveInHierarchy());
  EXPECT_EQ(LayoutFaults(cutscene), Faults{});
  const engine::Rect button = engine::NodeRect(next);
  EXPECT_GE(button.Top(), caption.Bottom());
  // The bar has done its work and gives the button its place.
  EXPECT_FALSE(cutscene.FindRecursive("Cutscene Pause Bar")->ActiveInHierarchy());
}

}  // namespace
}  // namespace game::scenarios
