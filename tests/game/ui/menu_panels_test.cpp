/*
 * Drives three menu panels in a headless world and checks what the player would see: which panel
 * follows the splash, which phone buttons respond, and what the chapter-complete button says.
 * Panels are added before StartPanelSystem, because the system is built over the list collected so
 * far. Show requests then travel over the bus, and the results are read from the visible panel
 * names or from the buttons and labels.
 */
#include "game/ui/menu_panels.hpp"

#include <gtest/gtest.h>

#include "engine/device/platform.hpp"
#include "engine/device/test_backends.hpp"
#include "engine/save/save_store.hpp"
#include "engine/ui/label.hpp"
#include "game/ui/chapter_panels.hpp"
#include "tests/game/ui/ui_test_world.hpp"

namespace game {
namespace {

using testing::UiTestWorld;
using Names = std::vector<std::string>;

TEST(StoryScreen, TheSplashLeadsToTheGreetingOnlyOnTheFirstLaunch) {
  engine::Platform::InstallTest();
  for (bool firstLaunch : {true, false}) {
    SCOPED_TRACE(firstLaunch);
    UiTestWorld world;
    // The platform is installed once, outside the loop, so the key has to be cleared here for a
    // pass not to inherit what the previous one stored.
    engine::Platform::Save().Delete(StoryScreen::FirstLaunchKey);
    if (!firstLaunch) engine::Platform::Save().Save(StoryScreen::FirstLaunchKey, false);
    world.AddPanel<StoryScreen>(UIPanelType::StoryScreen, true);
    world.AddPanel(UIPanelType::HelloTherePanel, false);
    world.AddPanel(UIPanelType::MainMenuScreen, true);
    world.StartPanelSystem();
    // The splash is still alone at 1.4 s, and 0.2 s later the next panel is there too, so the
    // switch is pinned between 1.4 and 1.6 seconds.
    world.driver.StepSeconds(1.4);
    EXPECT_EQ(world.Visible(), Names{"StoryScreen"});
    world.driver.StepSeconds(0.2);
    const Names expected = firstLaunch ? Names{"StoryScreen", "HelloTherePanel"}
                                       : Names{"StoryScreen", "MainMenuScreen"};
    EXPECT_EQ(world.Visible(), expected);
    // The fallback passed is true, so a false result can only come from a stored value; on the
    // first launch the screen itself must have written it.
    EXPECT_FALSE(engine::Platform::Save().Load<bool>(StoryScreen::FirstLaunchKey, true));
  }
}

TEST(McPhonePanel, AppButtonsWaitForChatsAndPublications) {
  UiTestWorld world;
  auto& phone = world.AddPanel<McPhonePanel>(UIPanelType::McPhonePanel, false);
  engine::Node& holder = world.Scene().CreateNode("Buttons", world.root);
  phone.openMessengerButton =
      &world.Scene().CreateNode("Messenger", &holder).AddComponent<engine::Button>();
  phone.openBlogButton = &world.Scene().CreateNode("Blog", &holder).AddComponent<engine::Button>();
  world.StartPanelSystem();
  UiTestWorld::Show(UIPanelType::McPhonePanel);
  EXPECT_FALSE(phone.openMessengerButton->Interactable());
  EXPECT_FALSE(phone.openBlogButton->Interactable());
  McPhonePanel::SetHasChats([] { return true; });
  // The phone is already visible here. A repeated request still runs its ShowPanel, which is how
  // the button picks up the new answer.
  UiTestWorld::Show(UIPanelType::McPhonePanel);
  EXPECT_TRUE(phone.openMessengerButton->Interactable());
  EXPECT_FALSE(phone.openBlogButton->Interactable());
  // The check is set on the class and not on this phone, so it would outlast the world; an empty
  // function is put back for later tests.
  McPhonePanel::SetHasChats({});
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ChapterCompletePanel, TheNextButtonSaysWhetherANewChapterOpened) {
  for (bool newChapter : {false, true}) {
    SCOPED_TRACE(newChapter);
    testing::UiTestWorld world;
    auto& panel = world.AddPanel<ChapterCompletePanel>(UIPanelType::ChapterCompletePanel, false);
    engine::Node& next = world.Scene().CreateNode("Next", &panel.GetNode());
    panel.openNextChapterButton = &next;
    panel.openNextChapterText = &next.AddComponent<engine::Label>();
    world.StartPanelSystem();
    // The ending is recorded before the panel is shown, as the label is expected to reflect the
    // chapter state at that moment. The expected texts mean "Next chapter" and "Restart chapter".
    if (newChapter) ChapterSystem::EndingComplete();
    testing::UiTestWorld::Show(UIPanelType::ChapterCompletePanel);
    EXPECT_EQ(panel.openNextChapterText->Text(),
              newChapter ? "Следующая глава" : "Перезапустить главу");
    // No chapter definitions here: there is no chapter to open, so no button.
    EXPECT_FALSE(next.ActiveSelf());
  }
}

}  // namespace
}  // namespace game
