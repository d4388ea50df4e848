#include "engine/ui/label.hpp"

#include <gtest/gtest.h>

#include "engine/text/utf8.hpp"
#include "engine/ui/rich_text.hpp"
#include "tests/engine/support/scene_fixture.hpp"
#include "tests/engine/support/ui_builder.hpp"

namespace engine {
namespace {

TEST(RichTextTest, TagsStyleCharactersAndUnknownTagsStayText) {
  struct Case {
    const char* input;
    const char* shown;
  };
  // A tag that is not understood stays in the text. In the bad colour row the opening tag stays,
  // but its closing tag is still removed.
  const std::vector<Case> cases = {
      {"plain", "plain"},
      {"<b>bold</b> and <i>italic</i>", "bold and italic"},
      {"<color=#FF0000>red</color>", "red"},
      {"<color=\"#00FF0080\">quoted</color>", "quoted"},
      {"a < b > c", "a < b > c"},
      {"<u>under</u>", "<u>under</u>"},
      {"<color=#XYZ>bad</color>", "<color=#XYZ>bad"},
      {"unclosed <b", "unclosed <b"},
      {"привет <b>мир</b>", "привет мир"},
  };
  for (const Case& c : cases) EXPECT_EQ(StripRichText(c.input), c.shown) << c.input;

  // Tags need not nest: closing bold after c leaves italic on, so d is italic alone. Colours do
  // nest: closing the red one brings blue back for g.
  const auto styled =
      ParseRichText("a<b>b<i>c</b>d</i><color=#0000FF>e<color=#FF0000>f</color>g</color>");
  ASSERT_EQ(styled.size(), 7u);
  EXPECT_FALSE(styled[0].bold);
  EXPECT_TRUE(styled[1].bold);
  EXPECT_TRUE(styled[2].bold && styled[2].italic);
  EXPECT_TRUE(!styled[3].bold && styled[3].italic);
  EXPECT_EQ(styled[4].color, Color::FromHex("#0000FF"));
  EXPECT_EQ(styled[5].color, Color::FromHex("#FF0000"));
  EXPECT_EQ(styled[6].color, Color::FromHex("#0000FF"));
  EXPECT_FALSE(ParseRichText("<b>x</b>", false)[0].bold);
  // The literal is split because a hex escape takes in every hex digit after it, and b is one.
  EXPECT_EQ(DecodeUtf8("a\xFF"
                       "b"),
            U"a\uFFFD"
            U"b");
}

TEST(LabelTest, CharactersCarryPositionsAndVertexColours) {
  testing::SceneFixture f;
  Node& node = testing::MakeBox(testing::MakeCanvas(f.scene), "Text", 100, 200, 200, 300);
  auto& label = node.AddComponent<Label>();
  label.SetFontSize(20);  // 10 units a character, 24 a line
  label.SetColor(Color::FromBytes(10, 20, 30, 200));
  label.SetText("ab <color=#FF0000>cd</color> efghijklmnopqrstu");
  // Tags do not count: "ab cd " is 6 characters and the long word 17.
  ASSERT_EQ(label.CharacterCount(), 23u);
  EXPECT_EQ(label.ParsedText(), "ab cd efghijklmnopqrstu");
  EXPECT_EQ(label.Character(0).rect, (Rect{100, 200, 10, 24}));
  EXPECT_FALSE(label.Character(2).visible);
  // The tag sets red, green and blue; the alpha of 200 still comes from the label's own colour.
  EXPECT_EQ(label.Character(3).vertexColors[0], (Color32{255, 0, 0, 200}));
  EXPECT_EQ(label.Character(0).vertexColors[2], (Color32{10, 20, 30, 200}));
  // "efghijklmnopqrstu" is 17 characters (170 units) and does not fit after "ab cd ": new line.
  EXPECT_EQ(label.LineCount(), 2);
  EXPECT_EQ(label.Character(6).line, 1);
  EXPECT_EQ(label.Character(6).rect.x, 100);
  // One line of 24 below the top at 200.
  EXPECT_EQ(label.Character(6).rect.y, 224);

  label.SetCharacterAlpha(0, 0);
  EXPECT_EQ(label.Character(0).vertexColors[1].a, 0);
  // A rebuild takes the colours from the label again, so an alpha set on a single character is
  // lost.
  label.ForceMeshUpdate();
  EXPECT_EQ(label.Character(0).vertexColors[1].a, 200);

  label.SetAlignment(TextAlignment::Right);
  EXPECT_EQ(label.Character(0).rect.x,
            100 + 200 - 50);  // "ab cd" is 50 wide, trailing space ignored
  label.SetWrapping(false);
  EXPECT_EQ(label.LineCount(), 1);
  // Without wrapping all 23 characters count, at 10 units each.
  EXPECT_FLOAT_EQ(label.PreferredWidth(), 230);
  label.SetText("one\ntwo\nthree");
  // Line breaks in the text still split it with wrapping off; three lines of 24 make 72.
  EXPECT_EQ(label.LineCount(), 3);
  EXPECT_FLOAT_EQ(label.PreferredHeightFor(1000), 72);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(LabelTest, OneLineTextEndsWithAnEllipsisInsideItsWidth) {
  testing::SceneFixture f;
  Node& node = testing::MakeBox(testing::MakeCanvas(f.scene), "Preview", 0, 0, 100, 40);
  auto& label = node.AddComponent<Label>();
  label.SetFontSize(20);  // 10 units a character: ten fit
  label.SetWrapping(false);
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Тая: Фото", "Тая: Фото"},          // fits as it is
      {"ровно деся", "ровно деся"},        // exactly the width
      {"галерея Черновой", "галерея Ч…"},  // nine characters and the ellipsis
      {"Лёва: смотри", "Лёва: смо…"},      // never cut inside a letter's bytes
      {"", ""},
  };
  for (const auto& c : cases) {
    label.SetTextOnOneLine(c.text);
    // The label stores the shortened string, so the full text cannot be read back from it.
    EXPECT_EQ(label.Text(), c.shown) << c.text;
    EXPECT_LE(label.PreferredWidth(), 100.0f) << c.text;
  }
  EXPECT_EQ(FitOnOneLine("abc", {}, 5.0f, GetTextMeasurer()), "");  // not even the ellipsis fits
}

}  // namespace
}  // namespace engine
