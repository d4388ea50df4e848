/*
 * Drives a scroll view by position, by velocity and by simulated drags, and reads the outcome from
 * where the content ends up. Content 3000 high in a view of 1000 leaves 2000 units of travel, the
 * figure behind most checks. Input and inertia act as the driver steps frames, so tests step
 * before they read a movement.
 */
#include "engine/ui/scroll_view.hpp"

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "tests/engine/support/ui_builder.hpp"

namespace engine {
namespace {

using testing::MakeBox;
using testing::MakeCanvas;

// A 400 × 1000 viewport over content 3000 high.
struct ScrollFixture {
  HeadlessDriver driver;
  Node& canvas = MakeCanvas(driver.GetScene());
  Node& view = MakeBox(canvas, "View", 0, 0, 400, 1000);
  Node& content = MakeBox(view, "Content", 0, 0, 400, 3000);
  ScrollView& scroll = view.AddComponent<ScrollView>();

  // The scroll view moves whatever its content points to, so this must be set before a test
  // scrolls. The Image gives drags on bare parts of the view a target.
  ScrollFixture() {
    view.AddComponent<Image>();
    view.AddComponent<RectMask>();
    scroll.content = content.GetComponent<RectTransform>();
  }
  // Moving down the content pushes its top above the view, which sits at 0, so the sign is turned
  // to make the offset grow downwards.
  float Offset() const { return -NodeRect(content).y; }
};

// Position 1 is the top and 0 the end: the offset is (1 − position) × 2000, so 0.25 gives 1500.
TEST(ScrollViewTest, NormalisedPositionsMapToContentOffsets) {
  ScrollFixture f;
  EXPECT_FLOAT_EQ(f.scroll.VerticalNormalizedPosition(), 1.0f);
  f.scroll.SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(f.Offset(), 2000.0f);
  f.scroll.SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(f.Offset(), 1500.0f);
  EXPECT_FLOAT_EQ(f.scroll.VerticalNormalizedPosition(), 0.25f);
  f.scroll.SetVerticalNormalizedPosition(7.0f);  // clamped
  EXPECT_FLOAT_EQ(f.Offset(), 0.0f);
  // Content that fits reads as 0.
  f.content.GetComponent<RectTransform>()->SetSizeDelta({400, 500});
  EXPECT_FLOAT_EQ(f.scroll.VerticalNormalizedPosition(), 0.0f);
}

TEST(ScrollViewTest, FlickKeepsMovingThenDeceleratesToRest) {
  ScrollFixture f;
  // Drag upwards 300 units in 5 frames: the content follows once the drag threshold is
  // passed, then inertia carries it on.
  f.driver.Drag({200, 800}, {200, 500}, 5);
  const float released = f.Offset();
  EXPECT_GT(released, 200.0f);
  EXPECT_LT(released, 400.0f);
  // Negative because the content itself moves up.
  EXPECT_LT(f.scroll.Velocity().y, -100.0f);
  f.driver.Step(10);
  const float coasting = f.Offset();
  EXPECT_GT(coasting, released);
  f.driver.StepSeconds(10);
  // Compared exactly: the velocity must be cut to zero at some point, not just fade towards it, or
  // the content would never count as resting.
  EXPECT_EQ(f.scroll.Velocity().y, 0.0f);
  const float rest = f.Offset();
  f.driver.Step(10);
  EXPECT_EQ(f.Offset(), rest);
  EXPECT_LE(rest, 2000.0f);
}

TEST(ScrollViewTest, InertiaStopsAtTheEdgeAndOnStopMovement) {
  ScrollFixture f;
  // Far more than the 2000 units of travel, so the movement must be held at the end and its
  // velocity dropped.
  f.scroll.SetVelocity({0, -100000});
  f.driver.Step(5);
  EXPECT_FLOAT_EQ(f.Offset(), 2000.0f);
  EXPECT_EQ(f.scroll.Velocity().y, 0.0f);
  // Positive velocity leads back towards the top, away from the edge just reached, so there is
  // movement for StopMovement to end.
  f.scroll.SetVelocity({0, 3000});
  f.driver.Step();
  const float moving = f.Offset();
  f.scroll.StopMovement();
  f.driver.Step(5);
  EXPECT_EQ(f.Offset(), moving);
  // Horizontal movement is off: a sideways fling changes nothing.
  f.scroll.SetVelocity({5000, 0});
  f.driver.Step(5);
  EXPECT_FLOAT_EQ(NodeRect(f.content).x, 0.0f);
}

TEST(ScrollViewTest, DraggingOverAButtonScrollsWithoutClicking) {
  ScrollFixture f;
  int clicks = 0;
  Node& row = MakeBox(f.content, "Row", 0, 0, 400, 300);
  row.AddComponent<Image>();
  row.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  // The row follows the pointer and is still under it at release, so it is the drag that must
  // suppress the click.
  f.driver.Drag({200, 250}, {200, 100}, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(f.Offset(), 100.0f);
  // Inertia left from the drag would otherwise carry the content on during the click.
  f.scroll.StopMovement();
  f.scroll.SetVerticalNormalizedPosition(1.0f);
  f.driver.ClickAt({200, 150});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The content is already at its top, so pulling down 500 units in steps of 50 can only stretch it
// past the edge. After release it must return to exactly 0 with no velocity left.
TEST(ScrollViewTest, ElasticDragStretchesPastTheEdgeAndSpringsBack) {
  ScrollFixture f;
  f.scroll.movement = ScrollMovement::Elastic;
  f.driver.PressAt({200, 100});
  for (int step = 1; step <= 10; ++step)
    f.driver.MoveTo({200, 100.0f + 50.0f * static_cast<float>(step)});
  const float stretched = -f.Offset();  // the content's top below the viewport's top
  EXPECT_GT(stretched, 50.0f);
  EXPECT_LT(stretched, 490.0f);  // resisted: less than the pointer's travel past the threshold
  f.driver.ReleaseAt({200, 600});
  f.driver.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(f.Offset(), 0.0f);
  EXPECT_EQ(f.scroll.Velocity().y, 0.0f);
}

}  // namespace
}  // namespace engine
