/*
 * Builds two canvases and checks the flat list of elements to draw: its order, the opacity each
 * element ends up with and the clip it carries. Parents come before their children, and elements
 * that would not show are dropped.
 */
#include "engine/ui/draw_list.hpp"

#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/opacity_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "tests/engine/support/scene_fixture.hpp"
#include "tests/engine/support/ui_builder.hpp"

namespace engine {
namespace {

TEST(DrawListTest, ElementsInOrderWithGroupAlphaAndClipping) {
  testing::SceneFixture f;
  Node& top = testing::MakeCanvas(f.scene, "Top");
  // Created first, yet its popup comes last, because the higher sorting order draws later.
  top.GetComponent<Canvas>()->sortingOrder = 5;
  testing::MakeBox(top, "Popup", 0, 0, 10, 10).AddComponent<Image>();
  Node& canvas = testing::MakeCanvas(f.scene);
  Node& panel = testing::MakeBox(canvas, "Panel", 0, 0, 500, 500);
  panel.AddComponent<Image>();
  panel.AddComponent<OpacityGroup>().SetAlpha(0.5f);
  panel.AddComponent<RectMask>();
  Node& inner = testing::MakeBox(panel, "Inner", 400, 400, 200, 200);
  inner.AddComponent<OpacityGroup>().SetAlpha(0.5f);
  inner.AddComponent<Label>().SetText("hi");
  testing::MakeBox(panel, "Outside", 600, 0, 100, 100).AddComponent<Image>();
  Node& faded = testing::MakeBox(canvas, "Faded", 0, 0, 100, 100);
  faded.AddComponent<OpacityGroup>().SetAlpha(0.0f);
  faded.AddComponent<Image>();
  testing::MakeBox(canvas, "Off", 0, 0, 100, 100).AddComponent<Image>().SetEnabled(false);

  const auto items = CollectUiDrawList(f.scene);
  // Three of the six elements drop out: Outside starts at x = 600, past the mask's edge at 500,
  // Faded has zero alpha and Off is disabled.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].node, &panel);
  EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
  EXPECT_EQ(items[1].node, &inner);
  EXPECT_NE(items[1].label, nullptr);
  // Nested groups multiply: 0.5 × 0.5.
  EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
  // The clip is the panel's whole rectangle, not its overlap with Inner, which reaches to 600.
  EXPECT_EQ(items[1].clip, (Rect{0, 0, 500, 500}));
  EXPECT_EQ(items[2].node->Name(), "Popup");
}

}  // namespace
}  // namespace engine
