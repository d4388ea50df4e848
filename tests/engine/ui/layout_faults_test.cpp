/*
 * Tries the layout checker on small screens, each built to show one kind of fault, and on a tidy
 * one that must pass. Each case has a build function that fills an empty 1080 by 1920 screen in a
 * scene of its own; the faults found are then compared with the one expected.
 */
#include "tests/engine/support/layout_faults.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/support/scene_fixture.hpp"
#include "tests/engine/support/ui_builder.hpp"

namespace engine::testing {
namespace {

Label& AddText(Node& parent, const std::string& name, Rect box, const std::string& text,
               bool wrap) {
  auto& label = MakeBox(parent, name, box.x, box.y, box.width, box.height).AddComponent<Label>();
  label.SetFontSize(40);
  label.SetWrapping(wrap);
  label.SetText(text);
  return label;
}

void AddButton(Node& parent, const std::string& name, Rect box) {
  MakeBox(parent, name, box.x, box.y, box.width, box.height).AddComponent<Button>();
}

void AddPicture(Node& parent, Rect box, int width, int height, bool crop) {
  auto& image = MakeBox(parent, "Art", box.x, box.y, box.width, box.height).AddComponent<Image>();
  image.SetPicture({"Art/town", width, height});
  image.SetCropToFill(crop);
}

TEST(LayoutFaults, EachKindOfFaultIsFoundAndATidyScreenHasNone) {
  struct Case {
    const char* name;
    std::function<void(Node&)> build;
    const char* fault;  // the start of the only fault expected, or "" for none
  };
  const Case cases[] = {
      {"a tidy screen: a card, its title, two buttons side by side, art of its shape",
       [](Node& s) {
         Node& card = MakeBox(s, "Card", 40, 40, 1000, 1000);
         AddButton(s, "Backdrop", {0, 0, 1080, 1920});  // holds everything: not an overlap
         AddText(card, "Title", {0, 0, 1000, 100}, "Глава", false);
         AddButton(card, "Left", {0, 200, 480, 120});
         AddButton(card, "Right", {520, 200, 480, 120});
         // Both shapes are 2 to 1: 1000 / 500 and 1080 / 540.
         AddPicture(card, {0, 400, 1000, 500}, 1080, 540, false);
         AddPicture(card, {0, 400, 1000, 100}, 1080, 1920, true);  // cropped, not squashed
       },
       ""},
      {"one line too long for its box",
       [](Node& s) {
         // 16 characters need 320 units, and the box has 100.
         AddText(s, "Caption", {0, 0, 100, 60}, "Осталось немного", false);
       },
       "text cut: Canvas/Screen/Caption"},
      {"wrapped lines deeper than the box",
       [](Node& s) {
         // 42 characters at 20 units need at least three lines of 300, so 144 units of height
         // against 60.
         AddText(s, "Body", {0, 0, 300, 60}, "Мирела живёт в столице и пишет для «Дорог»", true);
       },
       "text cut: Canvas/Screen/Body"},
      {"buttons half over each other",
       [](Node& s) {
         // The two share 200 by 70 units and neither holds the other, which is what counts as an
         // overlap.
         AddButton(s, "Start", {100, 100, 400, 120});
         AddButton(s, "Resume", {300, 150, 400, 120});
       },
       "controls overlap: Canvas/Screen/Start and Canvas/Screen/Resume"},
      {"a button past the edge",
       [](Node& s) {
         // The right edge is at 900 + 300 = 1200, past the screen's 1080.
         AddButton(s, "Menu", {900, 20, 300, 100});
       },
       "off the screen: Canvas/Screen/Menu"},
      {"a label's letters under a button",
       [](Node& s) {
         // The label's box holds the whole button, so comparing boxes would find nothing. The
         // letters cover just 100 by 48 units and cross the button, which starts at x = 20.
         AddText(s, "Title", {0, 0, 600, 100}, "Главы", false);
         AddButton(s, "Back", {20, 10, 200, 80});
       },
       "text over a control: Canvas/Screen/Title and Canvas/Screen/Back"},
      {"art stretched to another shape",
       [](Node& s) {
         // Shown at 1000 / 340, about 2.94, but drawn at 1080 / 1920, about 0.56; the checker
         // allows 3 percent.
         AddPicture(s, {0, 0, 1000, 340}, 1080, 1920, false);
       },
       "art squashed: Canvas/Screen/Art"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFixture fixture;
    Node& screen = MakeBox(MakeCanvas(fixture.scene), "Screen", 0, 0, 1080, 1920);
    c.build(screen);
    const auto faults = LayoutFaults(screen);
    const std::string expected = c.fault;
    if (expected.empty()) {
      EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    } else {
      // Exactly one fault also proves that the other rules stay quiet, and stopping here on
      // failure keeps faults[0] from being read in an empty list.
      ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
      // Compares the start alone, since some messages go on with the text and measured sizes.
      EXPECT_EQ(faults[0].substr(0, expected.size()), expected);
    }
  }
}

}  // namespace
}  // namespace engine::testing
