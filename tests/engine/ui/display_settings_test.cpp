// The player's text scale and high contrast, as labels and renderers see them.
#include "engine/ui/display_settings.hpp"

#include <gtest/gtest.h>

#include "engine/ui/label.hpp"
#include "tests/engine/support/scene_fixture.hpp"
#include "tests/engine/support/ui_builder.hpp"

namespace engine {
namespace {

Color32 Hex(const char* text) { return Color32::From(*Color::FromHex(text)); }

int Luminance(Color32 c) { return (2126 * c.r + 7152 * c.g + 722 * c.b) / 10000; }

class DisplaySettingsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetTextScale(1.0f);
    SetHighContrast(false);
  }
};

TEST_F(DisplaySettingsTest, HighContrastPutsEachThemesTextInBlackOnLightOrWhiteOnDark) {
  struct Case {
    const char* what;
    const char* fill;
    const char* text;
  };
  // The theme's pairs of a fill and the text written on it.
  const Case cases[] = {
      {"card", "#f3e9d8", "#2b2d42"},         {"grey note on a card", "#f3e9d8", "#8a8fa8"},
      {"teal button", "#2f6f6a", "#f3e9d8"},  {"off toggle", "#8a8fa8", "#f3e9d8"},
      {"brick button", "#b0624a", "#f3e9d8"}, {"mustard button", "#d9a441", "#2b2d42"},
      {"speech box", "#f3e9d8e6", "#2b2d42"}, {"their chat bubble", "#ffffff", "#2b2d42"},
      {"menu screen", "#1d2340", "#ffe3a3"},  {"blue button", "#3d6fb6", "#f3e9d8"},
  };
  SetHighContrast(true);
  for (const Case& c : cases) {
    const Color32 fill = ShownFillColor(Hex(c.fill));
    const Color32 text = ShownTextColor(Hex(c.text));
    EXPECT_TRUE(text == (Color32{0, 0, 0, 255}) || text == (Color32{255, 255, 255, 255})) << c.what;
    EXPECT_GE(std::abs(Luminance(fill) - Luminance(text)), 150) << c.what;
    EXPECT_GE(fill.a, 235) << c.what;
  }
  // A fill that is not there stays away; off, every colour is its own.
  EXPECT_EQ(ShownFillColor(Hex("#ffffff00")).a, 0);
  SetHighContrast(false);
  EXPECT_EQ(ShownTextColor(Hex("#8a8fa8")), Hex("#8a8fa8"));
  EXPECT_EQ(ShownFillColor(Hex("#f3e9d8e6")), Hex("#f3e9d8e6"));
}

TEST_F(DisplaySettingsTest, TheTextScaleGrowsWhatLabelsLayOutAndIsHeldInBounds) {
  testing::SceneFixture f;
  Node& node = testing::MakeBox(testing::MakeCanvas(f.scene), "Label", 0, 0, 400, 100);
  Label& label = node.AddComponent<Label>();
  label.SetFontSize(40);
  label.SetText("слово слово слово слово слово слово");
  const float width = label.PreferredWidth();
  const float height = label.PreferredHeightFor(400);
  SetTextScale(1.3f);
  EXPECT_FLOAT_EQ(label.Style().fontSize, 52.0f);
  EXPECT_FLOAT_EQ(label.FontSize(), 40.0f);  // the authored size stays
  EXPECT_NEAR(label.PreferredWidth(), width * 1.3f, 1.0f);
  EXPECT_GT(label.PreferredHeightFor(400), height * 1.3f);  // more lines, each taller
  // A word too long for the label at the larger size grows only as far as it fits.
  Node& narrow = testing::MakeBox(testing::MakeCanvas(f.scene), "Narrow", 0, 0, 200, 100);
  Label& caption = narrow.AddComponent<Label>();
  caption.SetFontSize(40);
  caption.SetText("Огромный");  // 8 × 20 = 160 wide at the authored size
  EXPECT_FLOAT_EQ(caption.Style().fontSize, 40.0f * 200.0f * 0.95f / 160.0f);
  EXPECT_EQ(caption.LineCount(), 1);
  SetTextScale(9.0f);
  EXPECT_FLOAT_EQ(TextScale(), 2.0f);
  SetTextScale(0.0f);
  EXPECT_FLOAT_EQ(TextScale(), 0.5f);
}

}  // namespace
}  // namespace engine
