/*
 * Checks how LayOutText turns marked-up text, a font size and a width into segments placed on
 * lines, using the real label font. The tests compare sizes with one another or within bounds
 * instead of with exact glyph widths. LinesOf joins the segments back into lines, so that wrapping
 * can be compared with the source text.
 */
#include "engine/sdl/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine::sdl {
namespace {

// The text of each line, with segments joined.
std::vector<std::string> LinesOf(const TextLayout& layout) {
  // Sized by LineWidths and not by the segments, so a line that no segment names still comes out
  // as an empty string. Every segment's Line has to be below that size, as the index is not
  // checked.
  std::vector<std::string> lines(layout.LineWidths.size());
  for (const auto& segment : layout.Segments) lines[segment.Line] += segment.Text;
  return lines;
}

class TextLayoutTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!fonts.Available()) GTEST_SKIP() << "the label font is not installed";
  }
  FontSet fonts;
};

TEST_F(TextLayoutTest, MeasuresCyrillicText) {
  const auto one = LayOutText(fonts, "Привет", 40.0f, 0.0f);
  const auto two = LayOutText(fonts, "Привет, мир", 40.0f, 0.0f);
  EXPECT_GT(one.Width, 40.0f);  // six letters at 40 px are wider than one em
  EXPECT_GT(two.Width, one.Width);
  EXPECT_EQ(one.LineWidths.size(), 1u);
  EXPECT_GT(one.LineHeight, 40.0f * 0.9f);
  EXPECT_FLOAT_EQ(one.Height, one.LineHeight);
  // Twice the size, about twice the width.
  const auto big = LayOutText(fonts, "Привет", 80.0f, 0.0f);
  EXPECT_NEAR(big.Width / one.Width, 2.0f, 0.1f);
  EXPECT_EQ(LayOutText(fonts, "", 40.0f, 300.0f).Height, 0.0f);
}

TEST_F(TextLayoutTest, WrapsAtBlanksToTheGivenWidth) {
  const std::string text = "Мирела открыла блог и написала первую запись о городе";
  const auto unwrapped = LayOutText(fonts, text, 40.0f, 0.0f);
  size_t previousLines = 1;
  // A narrower width may need as many lines or more, so each count is the lower bound for the
  // next.
  for (float width : {unwrapped.Width + 1.0f, 700.0f, 400.0f, 250.0f}) {
    const auto layout = LayOutText(fonts, text, 40.0f, width);
    const auto lines = LinesOf(layout);
    EXPECT_GE(lines.size(), previousLines) << width;
    previousLines = lines.size();
    // Lines are joined with one blank after their trailing blanks are cut; a word broken over two
    // lines would gain a blank and no longer match the text.
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(layout.LineWidths[i], width + 0.5f) << lines[i];
      EXPECT_NE(lines[i].front(), ' ') << "a wrapped line starts with a blank: " << lines[i];
      // Words stay whole.
      joined += (i ? " " : "") + lines[i].substr(0, lines[i].find_last_not_of(' ') + 1);
    }
    EXPECT_EQ(joined, text) << width;
    EXPECT_FLOAT_EQ(layout.Height, layout.LineHeight * static_cast<float>(lines.size()));
  }
  EXPECT_EQ(LayOutText(fonts, text, 40.0f, unwrapped.Width + 1.0f).LineWidths.size(), 1u);
  EXPECT_GE(LayOutText(fonts, text, 40.0f, 250.0f).LineWidths.size(), 4u);
}

TEST_F(TextLayoutTest, BreaksLinesWhereTheTextSaysAndSplitsOverlongWords) {
  // Width 0 turns wrapping off, so only the line breaks in the text count, and two in a row leave
  // an empty line.
  EXPECT_EQ(LinesOf(LayOutText(fonts, "Да\nНет\n\nМожет", 40.0f, 0.0f)),
            (std::vector<std::string>{"Да", "Нет", "", "Может"}));

  const auto split = LayOutText(fonts, "Превысокомногорассмотрительствующий", 40.0f, 200.0f);
  const auto lines = LinesOf(split);
  ASSERT_GT(lines.size(), 2u);
  // Joined with nothing between: the cuts may neither lose a letter nor add a hyphen.
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(split.LineWidths[i], 200.5f);
    joined += lines[i];
  }
  EXPECT_EQ(joined, "Превысокомногорассмотрительствующий");
  // Narrower than one letter: one letter a line, never an endless loop.
  EXPECT_EQ(LayOutText(fonts, "Щит", 40.0f, 1.0f).LineWidths.size(), 3u);
}

TEST_F(TextLayoutTest, StyledRunsKeepTheirStyleAndCharacterPositions) {
  const auto layout = LayOutText(fonts, "Я <b>очень</b> <color=#FF0000>рада</color>", 40.0f, 0.0f);
  // The runs are "Я ", "очень", the single blank and "рада". Positions count characters, not bytes
  // or tags: 0-1, 2-6, 7 and 8-11, which makes 12.
  ASSERT_EQ(layout.Segments.size(), 4u);
  EXPECT_EQ(layout.Segments[1].Text, "очень");
  EXPECT_EQ(layout.Segments[1].Style, FontStyle::Bold);
  EXPECT_EQ(layout.Segments[1].FirstCharacter, 2u);
  EXPECT_EQ(layout.Segments[3].Text, "рада");
  EXPECT_EQ(layout.Segments[3].FirstCharacter, 8u);
  ASSERT_TRUE(layout.Segments[3].Colour.has_value());
  EXPECT_EQ(layout.Segments[3].Colour->r, 255);
  EXPECT_EQ(layout.CharacterCount, 12u);
  for (size_t i = 1; i < layout.Segments.size(); ++i) {
    EXPECT_NEAR(layout.Segments[i].X, layout.Segments[i - 1].X + layout.Segments[i - 1].Width, 0.01f);
  }
  // Bold is wider than regular.
  EXPECT_GT(LayOutText(fonts, "<b>очень</b>", 40.0f, 0.0f).Width, LayOutText(fonts, "очень", 40.0f, 0.0f).Width);
  // With markup off, tags are text.
  EXPECT_EQ(LayOutText(fonts, "<b>x</b>", 40.0f, 0.0f, false).CharacterCount, 8u);
}

}  // namespace
}  // namespace engine::sdl
