/*
 * Runs the push notification system against the test device's notification service, which records
 * channels, scheduled entries, history and cancel-all calls. A test calls Start, sets a timer or
 * publishes actions, moves focus away or back, and then checks those records. The on/off setting
 * is checked through PlayerSettings and in the save store.
 */
#include "game/notifications/push_notification_system.hpp"

#include <gtest/gtest.h>

#include "game/notifications/build_push_notifications.hpp"
#include "game/ui/player_settings.hpp"
#include "tests/game/timers/timer_test_world.hpp"

namespace game {
namespace {

class PushNotificationSystemTest : public ::testing::Test {
 protected:
  // Called by each test rather than by the constructor, so a test can put a saved setting in the
  // store before the system is built.
  void Start() {
    BuildPushNotificationSystem(world.Scene().CreateNode("Managers"));
    world.OpenChapter();
  }
  engine::TestNotifications& Device() { return world.services.notifications; }

  testing::TimerTestWorld world{testing::FreshDataDirectory("push")};
};

TEST_F(PushNotificationSystemTest, AFreshInstallRegistersTheChannelAndClearsOldNotifications) {
  Start();
  ASSERT_EQ(Device().channels.size(), 1u);
  EXPECT_EQ(Device().channels[0].id, "halvenport_push_notifications");
  EXPECT_EQ(Device().channels[0].name, "HALVENPORT Notifications");
  EXPECT_EQ(Device().channels[0].description, "Generic notifications");
  EXPECT_TRUE(PushNotificationSystem::SendPushNotificationsState());
  EXPECT_TRUE(PlayerSettings::SendPushNotificationsState());
  EXPECT_GE(Device().cancelAllCalls, 1);
}

TEST_F(PushNotificationSystemTest, LeavingDuringAJourneySchedulesItsEndAndComingBackWithdrawsIt) {
  Start();
  GpsSystem::SetTravelTime("route", 90.0f);
  world.Driver().StepSeconds(30.0);
  world.Driver().SetFocus(false);
  // Read once focus is lost: 30 of the journey's 90 seconds have passed, so the entry must fire 60
  // seconds after this moment.
  const double left = world.DeviceClock().Now();
  ASSERT_EQ(Device().scheduled.size(), 1u);
  const engine::LocalNotification& scheduled = Device().scheduled[0].notification;
  EXPECT_EQ(scheduled.channelId, "halvenport_push_notifications");
  EXPECT_EQ(scheduled.title, "Маршрут завершен");
  EXPECT_NEAR(scheduled.fireTime, left + 60.0, 0.1);
  EXPECT_NEAR(scheduled.delaySeconds, 60.0, 0.1);  // counted on the game's clock
  // The fallback is the opposite of the expected value, so a setting that was never written fails
  // the check.
  EXPECT_TRUE(
      world.ReadBack().Load<bool>(SaveKeys::PushNotificationsSavePushNotificationState, false));

  // Ten seconds is less than the 60 left, so the entry is withdrawn by the return and not because
  // it came due.
  world.Driver().AdvanceDeviceClock(10.0);
  world.Driver().SetFocus(true);
  EXPECT_TRUE(Device().scheduled.empty());
}

TEST_F(PushNotificationSystemTest, WithTheSettingOffNothingIsScheduledAndTheSettingIsSaved) {
  Start();
  PublisherSubscriber::Publish<ChangeSendPushNotificationsStateAction>();
  EXPECT_FALSE(PlayerSettings::SendPushNotificationsState());
  // A timer is still running when focus goes, so there is something that could be scheduled and
  // the empty history has to come from the setting.
  GenericTimerSystem::SetGenericTimerTime("queue", 30.0f);
  world.Driver().Step();
  world.Driver().SetFocus(false);
  EXPECT_TRUE(Device().history.empty());
  EXPECT_FALSE(
      world.ReadBack().Load<bool>(SaveKeys::PushNotificationsSavePushNotificationState, true));
}

TEST_F(PushNotificationSystemTest, OffAtStartRegistersNothingUntilSwitchedOnAndAsked) {
  // Saved before Start, so the system already finds the setting off when it is built.
  world.Store().Save(SaveKeys::PushNotificationsSavePushNotificationState, false);
  Start();
  EXPECT_TRUE(Device().channels.empty());
  EXPECT_EQ(Device().cancelAllCalls, 0);  // coming back cancels nothing either
  PublisherSubscriber::Publish<ChangeSendPushNotificationsStateAction>();
  PublisherSubscriber::Publish(AddNotificationAction{"GPS", "Маршрут завершен", "текст", 20.0f});
  ASSERT_EQ(Device().channels.size(), 1u);
  EXPECT_EQ(Device().scheduled.size(), 1u);
}

}  // namespace
}  // namespace game
