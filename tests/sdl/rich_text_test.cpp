/*
 * Checks how text with bold, italic and colour tags is cut into runs, each holding its text, a
 * bold flag, an italic flag and an optional colour, and how the tags are stripped. Markup that is
 * not recognised must survive as plain text.
 */
#include "engine/sdl/rich_text.hpp"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(RichText, SplitsStyledRunsAndKeepsWhatItDoesNotUnderstand) {
  const RunColour red{0xFF, 0x00, 0x00, 0xFF};
  const RunColour halfBlue{0x00, 0x00, 0xFF, 0x80};
  struct Case {
    const char* Input;
    std::vector<TextRun> Expected;
  };
  // Six hex digits mean an opaque colour, and eight add the alpha. An unclosed tag styles
  // everything up to the end, a closing tag with no opener stays as text, and a tag around nothing
  // yields no run.
  const Case cases[] = {
      {"просто текст", {{"просто текст", false, false, std::nullopt}}},
      {"<i>Мирела</i> пишет", {{"Мирела", false, true, std::nullopt}, {" пишет", false, false, std::nullopt}}},
      {"<b>жир<i>но</i></b>", {{"жир", true, false, std::nullopt}, {"но", true, true, std::nullopt}}},
      {"a<color=#FF0000>red</color>b",
       {{"a", false, false, std::nullopt}, {"red", false, false, red}, {"b", false, false, std::nullopt}}},
      {"<color=#0000FF80>x</color>", {{"x", false, false, halfBlue}}},
      {"<COLOR=#ff0000><B>x</B></COLOR>", {{"x", true, false, red}}},
      // Not markup we know: shown as written.
      {"1 < 2 and <u>u</u>", {{"1 < 2 and <u>u</u>", false, false, std::nullopt}}},
      {"<color=red>x</color>", {{"<color=red>x</color>", false, false, std::nullopt}}},
      {"</b>close", {{"</b>close", false, false, std::nullopt}}},
      {"<b>unclosed", {{"unclosed", true, false, std::nullopt}}},
      {"<i>", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseRichText(c.Input), c.Expected) << c.Input;
  }
}

// Closing the inner colour must restore the outer one, so colours need a stack: a and c share 1,
// 2, 3 while d has none.
TEST(RichText, NestedColoursReturnToTheOuterOne) {
  const auto runs = ParseRichText("<color=#010203>a<color=#0A0B0C>b</color>c</color>d");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].Colour, (RunColour{1, 2, 3, 255}));
  EXPECT_EQ(runs[1].Colour, (RunColour{10, 11, 12, 255}));
  EXPECT_EQ(runs[2].Colour, (RunColour{1, 2, 3, 255}));
  EXPECT_FALSE(runs[3].Colour.has_value());
  EXPECT_EQ(StripRichText("<b>Не</b> <i>спать</i>"), "Не спать");
}

}  // namespace
}  // namespace engine::sdl
