/*
 * Checks the travel panel with real layout: which route map it loads, where the place names stand,
 * how the route is split at the traveller, and which buttons are offered. The fixture builds the
 * panel once from three map records, and Start sets off on a journey and shows the panel. From
 * then on the panel listens to the travel timer's updates, so stepping the driver moves the lines,
 * the marker and the text. Screen coordinates grow downwards, so a smaller y is higher up.
 */
#include "game/timers/traveling_timer_panel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/log/capture_sink.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_line.hpp"
#include "game/timers/build_timer_panels.hpp"
#include "game/timers/travel_maps_container.hpp"
#include "game/timers/traveling_map.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_builder.hpp"
#include "tests/game/timers/timer_test_world.hpp"

namespace game {
namespace {

using Strings = std::vector<std::string>;
using testing::TimerEvents;

// The third record has a text where its points should be and must be dropped. The bridge route has
// two legs of 200 units, 400 in all, and its two places lie near the top and further down, to
// force both ways of placing a name.
std::vector<TravelingMapRecord> Maps() {
  return ReadTravelingMaps(nlohmann::json::parse(R"({"wholeTravelsList": [
      {"travelingTag": "first", "list": [[0, 0], [100, 0]], "firstLineColor": ["#ff0000", "#00ff00"],
       "secondLineColor": ["#0000ff"], "lineWidth": 8},
      {"travelingTag": "bridge", "list": [[100, 100], [100, 300], [300, 300]], "firstLineColor": ["#ffffff"],
       "secondLineColor": ["#000000"], "lineWidth": 20,
       "places": [{"text": "placeFromHere", "at": [100, 470]}, {"text": "placeBridge", "at": [300, 900]}]},
      {"travelingTag": "broken", "list": "nowhere"}]})"));
}

class TravelingTimerPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.OpenChapter();
    ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
    // Built after the chapter opens, and handed the maps directly, so no map file is needed.
    panel = &BuildTravelingTimerPanel(world.Scene().CreateNode("UI"), ui, Maps());
  }
  // Finish the journey before calling this again: one started during another is ignored. The panel
  // is shown by hand here.
  void Start(const std::string& tag, float seconds) {
    ChapterSystem::SetCurrentStoryMode(StoryMode::InPerson);
    GpsSystem::SetTravelTime(tag, seconds);
    panel->ShowPanel({}, false);
  }
  // The part already travelled. Both helpers need a loaded map, so call them after the panel has
  // been shown.
  engine::UiLine& Covered() { return *panel->LoadedTraveling()->firstLineController->line; }
  engine::UiLine& Ahead() { return *panel->LoadedTraveling()->secondLineController->line; }

  testing::TimerTestWorld world{testing::FreshDataDirectory("travel-panel")};
  Theme theme = Theme::Defaults();
  UiBuilder ui{theme};
  TravelingTimerPanel* panel = nullptr;
};

TEST_F(TravelingTimerPanelTest, AnUnreadableMapIsLeftOutAndAnUnknownRouteUsesTheFirstMap) {
  ASSERT_EQ(panel->wholeTravelsList.size(), 2u);
  Start("bridge", 60.0f);
  EXPECT_EQ(panel->LoadedTraveling()->TravelingTag(), "bridge");
  GpsSystem::FinishTraveling();
  engine::ScopedLogCapture log;
  Start("nowhere", 60.0f);
  // An unknown tag falls back to the first map in the list and logs an error, so the journey still
  // has a route to show.
  EXPECT_EQ(panel->LoadedTraveling()->TravelingTag(), "first");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Travel: there is no route map nowhere"));
  // Showing again replaces the map and listens once.
  panel->ShowPanel({}, false);
  world.Driver().Step();
  EXPECT_EQ(world.Scene().FindObjectsOfType<TravelingMap>().size(),
            1u);  // the templates are inactive
  // The panel has been shown three times by now; a listener added on each showing would make this
  // 3.
  EXPECT_EQ(world.Gps().UpdateTimerAction().ListenerCount(), 1u);
}

TEST_F(TravelingTimerPanelTest, PlacesAreNamedBesideTheirPointsOnTheScreenAndClearOfTheCard) {
  Start("bridge", 60.0f);
  world.Driver().Step();
  const engine::Node& map = panel->LoadedTraveling()->GetNode();
  const engine::Rect card = engine::NodeRect(*panel->GetNode().FindRecursive("Journey Card"));
  // The points repeat those in the bridge record. They are compared with screen rectangles as they
  // stand, so map units equal reference units here.
  for (const auto& [key, at] : {std::pair{"placeFromHere", engine::Vec2{100, 470}},
                                std::pair{"placeBridge", engine::Vec2{300, 900}}}) {
    SCOPED_TRACE(key);
    const engine::Node* tab = map.Find(std::string("Place ") + key);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->ActiveInHierarchy());
    const engine::Rect rect = engine::NodeRect(*tab);
    EXPECT_GE(rect.Left(), 0.0f);
    EXPECT_LE(rect.Right(), engine::Canvas::ReferenceWidth);
    // The name must start below the card's lower edge, or the card would cover it.
    EXPECT_GE(rect.Top(), card.Bottom());
    // Beside the point: over it or under it, within a tab's height.
    EXPECT_LE(rect.Left(), at.x);
    EXPECT_GE(rect.Right(), at.x);
    // Takes the nearer of two distances: from the point to the lower edge of a name standing over
    // it, or to the upper edge of one standing under it.
    EXPECT_LT(std::min(std::abs(rect.Bottom() - at.y), std::abs(rect.Top() - at.y)), 100.0f);
  }
  // The one near the card could not stand over its point: it stands under it.
  EXPECT_GT(engine::NodeRect(*map.Find("Place placeFromHere")).Top(), 470.0f);
  EXPECT_LT(engine::NodeRect(*map.Find("Place placeBridge")).Bottom(), 900.0f);
}

TEST_F(TravelingTimerPanelTest, TheRouteIsSplitWhereTheJourneyIs) {
  Start("bridge", 100.0f);
  world.Driver().SetFrameSeconds(0.5);
  world.Driver().StepSeconds(40.0);
  ASSERT_NEAR(GpsSystem::CurrentTravelState(), 0.4f, 0.001f);
  EXPECT_EQ(Covered().StartRatio(), 0.0f);
  // 40 of 100 seconds is 0.4. The covered line ends where the line ahead begins, so the two always
  // meet at the traveller without a gap.
  EXPECT_NEAR(Covered().EndRatio(), 0.4f, 0.001f);
  EXPECT_NEAR(Ahead().StartRatio(), 0.4f, 0.001f);
  EXPECT_EQ(Ahead().EndRatio(), 1.0f);
  // The line keeps the whole route; only its start and end ratios change as the journey goes on.
  EXPECT_EQ(Covered().Points(), (std::vector<engine::Vec2>{{100, 100}, {100, 300}, {300, 300}}));
  // 0.4 of a 400-unit route: 160 along, on the first leg.
  const engine::Rect marker = engine::NodeRect(*panel->LoadedTraveling()->progressMarker);
  EXPECT_NEAR(marker.Center().x, 100.0f, 0.5f);
  // The first leg runs down from y 100 to y 300, so 160 units along it is 100 + 160 = 260, with x
  // still at 100.
  EXPECT_NEAR(marker.Center().y, 260.0f, 0.5f);
  EXPECT_EQ(panel->remainingTimeText->Text(), "Осталось: 00:01:00");
}

TEST_F(TravelingTimerPanelTest, FinishNowIsOfferedOnlyForJourneysOverFiveSeconds) {
  // The limit lies between the two: exactly 5 seconds gets no button, 6 does.
  for (const auto& [seconds, offered] :
       std::vector<std::pair<float, bool>>{{5.0f, false}, {6.0f, true}}) {
    Start("first", seconds);
    EXPECT_EQ(panel->finishNowButton->ActiveSelf(), offered) << seconds;
    EXPECT_FALSE(panel->finishButton->ActiveSelf());
    // The extra tenth carries the countdown past zero in spite of rounding, and the finish button
    // then takes over.
    world.Driver().StepSeconds(seconds + 0.1);
    EXPECT_FALSE(panel->finishNowButton->ActiveSelf()) << seconds;
    EXPECT_TRUE(panel->finishButton->ActiveSelf()) << seconds;
    GpsSystem::FinishTraveling();
  }
  Start("first", 600.0f);
  ASSERT_TRUE(world.Driver().Click(*panel->finishNowButton));
  EXPECT_FALSE(panel->finishNowButton->ActiveSelf());
  // The button cuts the whole journey to 5 seconds and is hidden at once, so it cannot be pressed
  // twice.
  EXPECT_EQ(GpsSystem::CurrentTravelInQueue()->TravelTimeInSeconds, 5.0f);
}

TEST_F(TravelingTimerPanelTest, AJourneyAlreadyOverShowsTheFinishButtonAndTheWholeRouteCovered) {
  Start("first", 30.0f);
  // 60 seconds away against 30 left: the journey ends with no countdown on screen, so the panel
  // has to show the end state as soon as it opens.
  world.Driver().LeaveAndReturn(60.0);
  panel->ShowPanel({}, false);
  EXPECT_TRUE(panel->finishButton->ActiveSelf());
  // With nothing left to follow, the panel does not listen to the timer.
  EXPECT_FALSE(panel->IsListening());
  EXPECT_EQ(Covered().EndRatio(), 1.0f);
  EXPECT_EQ(Ahead().StartRatio(), 1.0f);

  TimerEvents events;
  ASSERT_TRUE(world.Driver().Click(*panel->finishButton));
  // This panel first hands the sound back to the gameplay source and then finishes the journey;
  // the generic timer's finish button publishes only the last two.
  EXPECT_EQ(events.Events(), (Strings{"GameplaySound", "Mode(InPerson)", "Continue"}));
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_EQ(GpsSystem::CurrentTravelInQueue(), nullptr);
}

TEST_F(TravelingTimerPanelTest, OnArrivalTheHeaderSaysSoAndTheMenuStaysWithinReach) {
  Start("first", 10.0f);
  EXPECT_EQ(panel->titleText->Text(), "В пути");
  world.Driver().StepSeconds(10.5);
  EXPECT_EQ(panel->titleText->Text(), "Маршрут пройден");
  // On arrival the time text is emptied and does not stay at zero, as the header now says that the
  // route is done.
  EXPECT_EQ(panel->remainingTimeText->Text(), "");

  // The map covers the scene's buttons: the panel has its own way to the menu, clear of the card.
  engine::Node* menu = panel->GetNode().FindRecursive("Journey Menu Button");
  engine::Node* card = panel->GetNode().FindRecursive("Journey Card Frame");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(card, nullptr);
  const engine::Rect button = engine::NodeRect(*menu);
  const engine::Rect frame = engine::NodeRect(*card);
  // The button must end at or above the top edge of the card's frame, so the two never overlap.
  EXPECT_LE(button.Bottom(), frame.y);
  TimerEvents events;
  ASSERT_TRUE(world.Driver().Click(*menu));
  // Opening the menu publishes nothing else: no mode change and no finish, so the journey is not
  // ended by it.
  EXPECT_EQ(events.Events(), Strings{"Show(MenuOptionsPanel)"});
}

}  // namespace
}  // namespace game
