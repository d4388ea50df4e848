/*
 * Checks how anchors, pivot, position and size delta combine into a rectangle in canvas units, and
 * what a stretched child fills when the node between it and the canvas has no rectangle.
 */
#include <gtest/gtest.h>

#include "tests/engine/support/scene_fixture.hpp"
#include "tests/engine/support/ui_builder.hpp"

namespace engine {
namespace {

// The size is the parent's span between the anchors plus the size delta: stretched, 400 − 40 by
// 600 − 60. The pivot then sits at the anchor point plus the position: for the bottom right case
// (500 − 10, 800 − 20) = (490, 780), less the full size, gives (390, 730).
TEST(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;
  };
  // Parent: x 100, y 200, 400 × 600.
  const std::vector<Case> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 475, 100, 50}},
      {"top left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 220, 100, 50}},
      {"bottom right pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {390, 730, 100, 50}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -60},
       {120, 230, 360, 540}},
      {"top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {100, 200, 400, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::SceneFixture f;
    Node& parent = testing::MakeBox(testing::MakeCanvas(f.scene), "Parent", 100, 200, 400, 600);
    auto& rect = parent.CreateChild("Child").AddComponent<RectTransform>();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.position);
    rect.SetSizeDelta(c.sizeDelta);
    EXPECT_EQ(rect.GetRect(), c.expected);
    // SetSize asks for a final size whatever the anchors, so the stretched case must also come out
    // at 30 × 40.
    rect.SetSize({30, 40});
    EXPECT_EQ(rect.Size(), (Vec2{30, 40}));
  }
}

TEST(RectTransformTest, CanvasIsTheReferenceSizeAndNodesWithoutRectsPassThrough) {
  testing::SceneFixture f;
  Node& canvas = testing::MakeCanvas(f.scene);
  EXPECT_EQ(NodeRect(canvas), (Rect{0, 0, 1080, 1920}));
  // Has no RectTransform, so the child must measure itself against the canvas above.
  Node& group = canvas.CreateChild("Plain");
  auto& child = group.CreateChild("Child").AddComponent<RectTransform>();
  child.Stretch();
  EXPECT_EQ(child.GetRect(), (Rect{0, 0, 1080, 1920}));
}

}  // namespace
}  // namespace engine
