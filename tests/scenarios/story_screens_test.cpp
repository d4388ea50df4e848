#include <gtest/gtest.h>

#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/notifications/notification_system_behaviour.hpp"
#include "tests/scenarios/game_world.hpp"

namespace game::scenarios {
namespace {

// A chapter of the scenario campaign, started from the menu.
void StartFirstChapter(GameWorld& world) {
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
}

const NotificationSystemBehaviour& Banners(GameWorld& world) {
  return *world.driver->GetScene()
              .FindByName("Notification Manager Behaviour")
              ->GetComponent<NotificationSystemBehaviour>();
}

TEST(Banners, WaitWhileTheEndingOrACutsceneFillsTheScreen) {
  GameWorld world(testing::FreshDataDirectory("banners-held"), ScenarioResources());
  StartFirstChapter(world);
  for (StoryMode fullScreen : {StoryMode::Ending, StoryMode::Cutscene}) {
    // A notice that arrives during the presentation waits for its end.
    ChapterSystem::SetCurrentStoryMode(fullScreen);
    PublisherSubscriber::Publish(
        ShowSystemNotificationAction{"announcements", "В субботу выходит колонка"});
    world.driver->StepSeconds(1.0);
    EXPECT_EQ(Banners(world).ShownBanner(), nullptr) << ToString(fullScreen);
    ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
    world.driver->Step(2);
    ASSERT_NE(Banners(world).ShownBanner(), nullptr) << ToString(fullScreen);

    // One on screen when the presentation begins is taken back and shown again in full after it.
    ChapterSystem::SetCurrentStoryMode(fullScreen);
    world.driver->Step(2);
    EXPECT_EQ(Banners(world).ShownBanner(), nullptr);
    EXPECT_EQ(Banners(world).NotificationsInOrder().size(), 1u);
    world.driver->StepSeconds(5.0);
    ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
    world.driver->Step(2);
    ASSERT_NE(Banners(world).ShownBanner(), nullptr);
    world.driver->StepSeconds(5.0);
    EXPECT_EQ(Banners(world).ShownBanner(), nullptr);
    EXPECT_TRUE(Banners(world).NotificationsInOrder().empty());
  }
}

}  // namespace
}  // namespace game::scenarios
