/*
 * Checks the points a line hands out for drawing: cut to a range, with widths and colours blended
 * along the length, and moved by the node's own place at (100, 100).
 */
#include "engine/ui/ui_line.hpp"

#include <gtest/gtest.h>

#include "tests/engine/support/scene_fixture.hpp"
#include "tests/engine/support/ui_builder.hpp"

namespace engine {
namespace {

TEST(UiLineTest, DrawnRangeWidthsAndGradient) {
  testing::SceneFixture f;
  Node& map = testing::MakeBox(testing::MakeCanvas(f.scene), "Map", 100, 100, 500, 500);
  auto& line = map.AddComponent<UiLine>();
  line.SetPoints({{0, 0}, {100, 0}, {100, 100}});  // length 200
  line.SetWidths({10, 20, 30});
  // Keys are given out of order on purpose: the middle point, at 100 of 200, must still blend to
  // 0.5.
  line.SetGradient({{1.0f, Color::Black()}, {0.0f, Color::White()}});
  EXPECT_FLOAT_EQ(line.Length(), 200);
  auto points = line.VisiblePoints();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].position, (Vec2{100, 100}));
  EXPECT_EQ(points[2].position, (Vec2{200, 200}));
  EXPECT_FLOAT_EQ(points[1].width, 20);
  EXPECT_FLOAT_EQ(points[1].color.r, 0.5f);

  line.SetRange(0.25f, 0.75f);  // from (50, 0) to (100, 50)
  points = line.VisiblePoints();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points.front().position, (Vec2{150, 100}));
  // The start lies 50 along the first 100 units, halfway between widths 10 and 20.
  EXPECT_FLOAT_EQ(points.front().width, 15);
  EXPECT_EQ(points.back().position, (Vec2{200, 150}));
  line.SetSubdivisionLength(10);
  // The range covers 100 units, so pieces of 10 make 10 steps and 11 points, the corner being one
  // of them.
  EXPECT_EQ(line.VisiblePoints().size(), 11u);
  line.SetRange(0.5f, 0.5f);
  EXPECT_TRUE(line.VisiblePoints().empty());
  EXPECT_FALSE(line.IsRaycastTarget());
}

}  // namespace
}  // namespace engine
