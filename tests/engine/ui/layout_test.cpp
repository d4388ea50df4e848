/*
 * Builds small node trees under a canvas, runs a layout pass over them and compares the resulting
 * rectangles with sums done by hand. Children state preferred and flexible sizes, the group on
 * their parent turns these into positions, and NodeRect reads the outcome. Each test rebuilds
 * after its last change and before it reads, and the fitter test does so a second time once its
 * text has changed.
 */
#include "engine/ui/layout.hpp"

#include <gtest/gtest.h>

#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "tests/engine/support/scene_fixture.hpp"
#include "tests/engine/support/ui_builder.hpp"

namespace engine {
namespace {

using testing::MakeBox;
using testing::MakeCanvas;

// The size is stated only on the LayoutElement and not on the RectTransform, so the rectangle a
// test reads later shows what the layout made of it.
Node& AddItem(Node& parent, const std::string& name, float width, float height) {
  Node& node = parent.CreateChild(name);
  node.AddComponent<RectTransform>();
  auto& element = node.AddComponent<LayoutElement>();
  element.preferredWidth = width;
  element.preferredHeight = height;
  return node;
}

// Padding leaves 500 − 10 − 20 = 470 across, so a centred child 100 wide starts at 10 + (470 −
// 100) / 2 = 195. Down the column 1000 − 30 − 40 = 930 are left for 50 + 5 + 60 = 115, so the
// middle alignment starts at 30 + (930 − 115) / 2 = 437.5.
TEST(LayoutTest, VerticalLayoutStacksChildrenWithPaddingSpacingAndAlignment) {
  struct Case {
    const char* name;
    ChildAlignment alignment;
    bool controlWidth;
    bool expandWidth;
    std::vector<Rect> expected;
  };
  // Group at (0,0) 500 × 1000, padding 10/20/30/40 (l/r/t/b), spacing 5.
  const std::vector<Case> cases = {
      {"upper left",
       ChildAlignment::UpperLeft,
       true,
       false,
       {{10, 30, 100, 50}, {10, 85, 200, 60}}},
      {"upper centre",
       ChildAlignment::UpperCenter,
       true,
       false,
       {{195, 30, 100, 50}, {145, 85, 200, 60}}},
      {"middle right",
       ChildAlignment::MiddleRight,
       true,
       false,
       {{380, 437.5f, 100, 50}, {280, 492.5f, 200, 60}}},
      {"expanded width",
       ChildAlignment::UpperLeft,
       true,
       true,
       {{10, 30, 470, 50}, {10, 85, 470, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::SceneFixture f;
    Node& group = MakeBox(MakeCanvas(f.scene), "Group", 0, 0, 500, 1000);
    auto& layout = group.AddComponent<VerticalLayout>();
    layout.padding = {10, 20, 30, 40};
    layout.spacing = 5;
    layout.childAlignment = c.alignment;
    layout.controlChildWidth = c.controlWidth;
    layout.childForceExpandWidth = c.expandWidth;
    Node& a = AddItem(group, "A", 100, 50);
    Node& b = AddItem(group, "B", 200, 60);
    // An inactive child must take no part: counted, it would add its 300 and one more gap of 5 to
    // the preferred height checked below.
    AddItem(group, "Hidden", 300, 300).SetActive(false);
    RebuildLayoutImmediate(group);
    EXPECT_EQ(NodeRect(a), c.expected[0]);
    EXPECT_EQ(NodeRect(b), c.expected[1]);
    // Axis 1 is the vertical one, so the sum takes top and bottom padding, both heights and a
    // single gap.
    const LayoutSizes height = GetLayoutSizes(group, 1);
    EXPECT_FLOAT_EQ(height.preferred, 30 + 50 + 5 + 60 + 40);
  }
}

TEST(LayoutTest, HorizontalLayoutSharesSpareRoomAmongFlexibleChildren) {
  testing::SceneFixture f;
  Node& group = MakeBox(MakeCanvas(f.scene), "Row", 0, 0, 600, 100);
  auto& layout = group.AddComponent<HorizontalLayout>();
  layout.spacing = 10;
  Node& fixed = AddItem(group, "Fixed", 100, 100);
  Node& grow = AddItem(group, "Grow", 100, 100);
  Node& growMore = AddItem(group, "GrowMore", 100, 100);
  grow.GetComponent<LayoutElement>()->flexibleWidth = 1;
  growMore.GetComponent<LayoutElement>()->flexibleWidth = 3;
  RebuildLayoutImmediate(group);
  // Spare room: 600 − 300 − 20 = 280, shared 1 : 3.
  EXPECT_EQ(NodeRect(fixed), (Rect{0, 0, 100, 100}));
  // A share comes on top of the preferred 100: 100 + 70 here and 100 + 210 for the next, which
  // starts at 110 + 170 + 10 = 290 and ends exactly at 600.
  EXPECT_EQ(NodeRect(grow), (Rect{110, 0, 170, 100}));
  EXPECT_EQ(NodeRect(growMore), (Rect{290, 0, 310, 100}));
}

TEST(LayoutTest, FitterGrowsContentWithWrappedLabels) {
  testing::SceneFixture f;
  Node& content = MakeBox(MakeCanvas(f.scene), "Content", 0, 0, 400, 10);
  content.AddComponent<VerticalLayout>().spacing = 10;
  content.AddComponent<ContentSizeFitter>();
  Node& textNode = content.CreateChild("Text");
  textNode.AddComponent<RectTransform>();
  auto& label = textNode.AddComponent<Label>();
  label.SetFontSize(40);  // 20 units a character, 48 a line
  label.SetText(
      "aaaa bbbb cccc dddd eeee");  // 24 characters = 480 units: wraps into two lines at 400
  AddItem(content, "Footer", 100, 30);
  RebuildLayoutImmediate(content);
  EXPECT_EQ(NodeRect(textNode), (Rect{0, 0, 400, 96}));
  EXPECT_EQ(label.LineCount(), 2);
  EXPECT_FLOAT_EQ(NodeRect(content).height, 96 + 10 + 30);
  // Five characters fit on one line, so the content must also shrink again, from 136 to 88.
  label.SetText("short");
  RebuildLayoutImmediate(content);
  EXPECT_FLOAT_EQ(NodeRect(content).height, 48 + 10 + 30);
}

}  // namespace
}  // namespace engine
