// The rewarded advert played by the desktop's stand-in service, frame by frame on the headless
// driver's clocks: the card over the timer with its countdown and its close button, and what the
// wait gained (or did not) once the card is gone.
#include "game/timers/advert_card.hpp"

#include <gtest/gtest.h>

#include "engine/device/adverts.hpp"
#include "engine/device/platform.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ads/advertising_manager.hpp"
#include "game/timers/build_timer_panels.hpp"
#include "game/timers/generic_timer_panel.hpp"
#include "game/timers/generic_timer_system.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_builder.hpp"
#include "tests/game/timers/timer_test_world.hpp"

namespace game {
namespace {

constexpr double ShowSeconds = 5.0;
constexpr double ClosableAfter = 3.0;

class AdvertCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.OpenChapter();
    engine::Platform::SetAdverts(std::make_shared<engine::SimulatedAdverts>(
        Driver().RealClock(), ShowSeconds, ClosableAfter));
    engine::Node& node = world.Scene().CreateNode("Advertising Manager Behaviour");
    node.SetActive(false);
    node.AddComponent<AdvertisingManager>().settings =
        AdvertisingSettings{true, true, "game-id", "rewarded", 30.0f};
    node.SetActive(true);
    engine::Node& root = world.Scene().CreateNode("UI");
    root.AddComponent<engine::Canvas>();
    engine::EnsureRectTransform(root);
    panel = &BuildGenericTimerPanel(root, ui);
    card = &BuildAdvertCard(world.Scene(), ui);
    Driver().Step(3);  // the service starts and the first advert loads
  }
  void TearDown() override { engine::Platform::InstallTest(); }

  engine::HeadlessDriver& Driver() { return world.Driver(); }
  static float Left() { return GenericTimerSystem::GenericTimerInQueue()->CurrentGenericTimerTime; }
  bool CardShown() const { return card->card->ActiveInHierarchy(); }
  std::string Countdown() const { return card->countdownText->Text(); }
  static bool Shown(const engine::Label* label) {
    return label && label->GetNode().ActiveInHierarchy();
  }
  // The skip button, then the explanation's watch button, as a player taps them.
  void WatchAdvert() {
    ASSERT_TRUE(AdvertisingManager::IsRewardedAdLoaded());
    ASSERT_TRUE(Driver().Click(panel->skipForRvButton->GetNode()));
    ASSERT_TRUE(Driver().Click("Watch Button"));
    Driver().Step();
  }

  testing::TimerTestWorld world{testing::FreshDataDirectory("advert-card")};
  Theme theme = Theme::Defaults();
  UiBuilder ui{theme};
  GenericTimerPanel* panel = nullptr;
  AdvertCard* card = nullptr;
};

TEST_F(AdvertCardTest, AWatchedAdvertPlaysOnACardOverEverythingAndTheWaitSaysWhatItGained) {
  GenericTimerSystem::SetGenericTimerTime("queue", 100.0f);
  PublisherSubscriber::Publish<SaveGameDataAction>();  // held still, so the seconds are exact
  panel->ShowPanel({}, false);
  Driver().Step();
  EXPECT_FALSE(CardShown());
  WatchAdvert();

  // The card fills the screen and takes the taps; the game clock stands still under it.
  ASSERT_TRUE(CardShown());
  const engine::Rect area = engine::NodeRect(*card->card);
  EXPECT_EQ(area.x, 0.0f);
  EXPECT_EQ(area.y, 0.0f);
  EXPECT_EQ(area.width, engine::Canvas::ReferenceWidth);
  EXPECT_EQ(area.height, engine::Canvas::ReferenceHeight);
  EXPECT_FALSE(Driver().IsReachable(*world.Scene().Find("UI")->FindRecursive("Watch Button")));
  EXPECT_EQ(Driver().GetEngine().GetTime().TimeScale(), 0.0f);
  EXPECT_EQ(Countdown(), "Награда через 5 с");
  EXPECT_FALSE(card->closeButton->ActiveSelf());

  // Its close button comes once it may be skipped; the countdown goes on.
  Driver().StepSeconds(ClosableAfter);
  EXPECT_TRUE(Driver().IsReachable(*card->closeButton));
  EXPECT_EQ(Countdown(), "Награда через 2 с");

  // Watched to the end: the card goes, the clock runs, and the timer says what was gained.
  Driver().StepSeconds(ShowSeconds - ClosableAfter + 0.25);
  EXPECT_FALSE(CardShown());
  EXPECT_EQ(Driver().GetEngine().GetTime().TimeScale(), 1.0f);
  EXPECT_NEAR(Left(), 80.0f, 0.001f);
  EXPECT_FALSE(panel->watchSkipTimerExplanationPanel->ActiveSelf());
  ASSERT_TRUE(Shown(panel->rewardNoteText));
  EXPECT_EQ(panel->rewardNoteText->Text(), "Ожидание сократилось на 00:00:20");
}

TEST_F(AdvertCardTest, AnAdvertClosedBeforeItsEndGivesNothingAndSaysSo) {
  GenericTimerSystem::SetGenericTimerTime("queue", 100.0f);
  PublisherSubscriber::Publish<SaveGameDataAction>();
  panel->ShowPanel({}, false);
  Driver().Step();
  WatchAdvert();
  // Closing is refused until the advert allows it.
  card->Close();
  Driver().Step();
  ASSERT_TRUE(CardShown());

  Driver().StepSeconds(ClosableAfter + 0.5);
  ASSERT_TRUE(Driver().Click(*card->closeButton));
  Driver().Step();
  EXPECT_FALSE(CardShown());
  EXPECT_EQ(Driver().GetEngine().GetTime().TimeScale(), 1.0f);
  EXPECT_NEAR(Left(), 100.0f, 0.001f);
  // The explanation stays open to try again, and says why nothing changed.
  EXPECT_TRUE(panel->watchSkipTimerExplanationPanel->ActiveSelf());
  ASSERT_TRUE(Shown(panel->skippedNoteText));
  EXPECT_EQ(panel->skippedNoteText->Text(), "Реклама закрыта до конца, ожидание осталось прежним.");
  EXPECT_FALSE(Shown(panel->rewardNoteText));
  // Its end never comes: the advert is over for the service too.
  Driver().StepSeconds(ShowSeconds);
  EXPECT_NEAR(Left(), 100.0f, 0.001f);
  EXPECT_FALSE(CardShown());

  // Watched again, to its end this time, it gives the fifth, and the note goes.
  ASSERT_TRUE(Driver().Click("Watch Button"));
  Driver().Step();
  ASSERT_TRUE(CardShown());
  EXPECT_FALSE(Shown(panel->skippedNoteText));
  Driver().StepSeconds(ShowSeconds + 0.25);
  EXPECT_FALSE(CardShown());
  EXPECT_NEAR(Left(), 80.0f, 0.001f);
  EXPECT_TRUE(Shown(panel->rewardNoteText));
}

}  // namespace
}  // namespace game
