#include "engine/ui/recycled_column.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/headless_driver.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_view.hpp"
#include "tests/engine/support/ui_builder.hpp"

namespace engine {
namespace {

using testing::MakeBox;
using testing::MakeCanvas;
using Texts = std::vector<std::string>;

// Entries with a name and a height each; a row shows the name at the entry's height. Even and
// odd entries take different templates, so the pool must keep rows to their kind.
struct Entries : RowSource {
  Texts names;
  std::vector<float> heights;
  const Node* even = nullptr;
  const Node* odd = nullptr;

  void Add(float height) {
    names.push_back(fmt::format("e{}", names.size()));
    heights.push_back(height);
  }
  size_t RowCount() const override { return names.size(); }
  const Node* RowTemplate(size_t index) const override { return index % 2 ? odd : even; }
  void BindRow(size_t index, Node& row) override {
    row.GetComponent<Label>()->SetText(names[index]);
    row.GetComponent<LayoutElement>()->preferredHeight = heights[index];
  }
};

// A 400 × 1000 viewport over a column with 20 units of padding on top and 10 between rows.
struct ColumnFixture {
  HeadlessDriver driver;
  Node& canvas = MakeCanvas(driver.GetScene());
  Node& view = MakeBox(canvas, "View", 0, 0, 400, 1000);
  Node& content = MakeBox(view, "Content", 0, 0, 400, 0);
  Node& templates = MakeBox(canvas, "Templates", 0, 0, 400, 0);
  ScrollView& scroll = view.AddComponent<ScrollView>();
  Entries entries;
  RecycledColumn column;

  ColumnFixture() {
    auto& layout = content.AddComponent<VerticalLayout>();
    layout.padding = {0, 0, 20, 0};
    layout.spacing = 10;
    layout.childForceExpandWidth = true;
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    scroll.content = content.GetComponent<RectTransform>();
    templates.SetActive(false);
    entries.even = &Template("Even");
    entries.odd = &Template("Odd");
    column.root = &content;
    column.scroll = &scroll;
  }
  Node& Template(const std::string& name) {
    Node& row = MakeBox(templates, name, 0, 0, 400, 10);
    row.AddComponent<Label>();
    row.AddComponent<LayoutElement>();
    return row;
  }
  // What the owner does once a frame, then the frame's layout.
  void Frame() {
    column.Refresh(entries);
    driver.Step();
  }
  Texts Built() const {
    Texts texts;
    for (Node* row : column.BuiltRows()) texts.push_back(row->GetComponent<Label>()->Text());
    return texts;
  }
  Texts Names(size_t from, size_t to) const {
    return Texts(entries.names.begin() + static_cast<std::ptrdiff_t>(from),
                 entries.names.begin() + static_cast<std::ptrdiff_t>(to));
  }
  float Top(size_t index) const { return NodeRect(*column.RowAt(index)).y; }
  void ScrollBy(float units) {
    auto& rect = *content.GetComponent<RectTransform>();
    rect.SetAnchoredPosition(rect.AnchoredPosition() - Vec2{0, units});
  }
};

TEST(RecycledColumnTest, OnlyTheRowsNearTheViewAreBuiltAndTheColumnKeepsItsWholeHeight) {
  ColumnFixture f;
  for (int i = 0; i < 10000; ++i) f.entries.Add(100);
  f.Frame();
  // The view and one view's length below it: rows 0 to 17 (each 110 with its gap).
  EXPECT_EQ(f.Built(), f.Names(0, 18));
  EXPECT_FLOAT_EQ(NodeRect(f.content).height, 20 + 10000 * 100 + 9999 * 10);
  EXPECT_FLOAT_EQ(f.Top(5), 20 + 5 * 110);

  // Halfway down: the rows there, in their places, from a pool that stays small.
  f.scroll.SetVerticalNormalizedPosition(0.5f);
  f.Frame();
  const float offset = -NodeRect(f.content).y;
  const auto first = static_cast<size_t>((offset - 20) / 110);
  ASSERT_NE(f.column.RowAt(first), nullptr);
  EXPECT_FLOAT_EQ(f.Top(first), 20 + static_cast<float>(first) * 110 - offset);
  EXPECT_EQ(f.Built().front(), f.entries.names[f.column.FirstBuilt()]);
  EXPECT_LT(f.column.BuiltCount(), 30u);
  EXPECT_LT(f.content.ChildCount(), 2 * 30u + 2);
  // An unchanged frame changes nothing.
  const auto version = f.driver.GetScene().VisualVersion();
  f.Frame();
  EXPECT_EQ(f.driver.GetScene().VisualVersion(), version);
}

TEST(RecycledColumnTest, MeasuredRowsNeitherJumpNorLeaveTheEndOfTheColumn) {
  ColumnFixture f;
  // Heights far from the first guess, known only once a row is built.
  for (int i = 0; i < 2000; ++i) f.entries.Add(i % 3 == 0 ? 300.0f : 40.0f);
  f.column.ShowEnd();
  f.Frame();
  EXPECT_EQ(f.Built().back(), "e1999");
  EXPECT_FLOAT_EQ(f.scroll.VerticalNormalizedPosition(), 0.0f);
  const Rect last = NodeRect(*f.column.RowAt(1999));
  EXPECT_FLOAT_EQ(last.y + last.height, 1000.0f);

  // Reading upwards: rows come in from above and the ones in view stay where they are.
  for (int step = 0; step < 12; ++step) {
    f.ScrollBy(-400);
    f.driver.Step();  // laid out at the new position before the rows catch up
    const size_t watched = f.column.FirstBuilt() + f.column.BuiltCount() / 2;
    const float before = f.Top(watched);
    f.Frame();
    ASSERT_NE(f.column.RowAt(watched), nullptr) << "step " << step;
    EXPECT_NEAR(f.Top(watched), before, 1.0f) << "step " << step;
  }
}

TEST(RecycledColumnTest, EntriesAddedAndRemovedRebindTheRowsAfterThem) {
  ColumnFixture f;
  for (int i = 0; i < 6; ++i) f.entries.Add(100);
  f.Frame();
  EXPECT_EQ(f.Built(), f.Names(0, 6));

  f.entries.names.erase(f.entries.names.begin() + 2);
  f.entries.heights.erase(f.entries.heights.begin() + 2);
  f.column.Removed(2);
  f.entries.Add(100);
  f.entries.names.back() = "new";
  f.column.Inserted(5);
  f.Frame();
  EXPECT_EQ(f.Built(), (Texts{"e0", "e1", "e3", "e4", "e5", "new"}));
  EXPECT_FLOAT_EQ(NodeRect(f.content).height, 20 + 6 * 100 + 5 * 10);

  // Emptied, the column holds nothing to show until entries come back.
  f.entries.names.clear();
  f.entries.heights.clear();
  f.column.Clear();
  f.Frame();
  EXPECT_TRUE(f.Built().empty());
  EXPECT_FLOAT_EQ(NodeRect(f.content).height, 20);
}

TEST(RecycledColumnTest, WithoutAScrollViewEveryRowIsBuilt) {
  ColumnFixture f;
  for (int i = 0; i < 40; ++i) f.entries.Add(100);
  f.column.scroll = nullptr;
  f.Frame();
  EXPECT_EQ(f.Built(), f.Names(0, 40));
}

}  // namespace
}  // namespace engine
