/*
 * Splits a text into characters that each carry their resolved style. ParseRichText scans once,
 * passing whatever stands between '<' and the next '>' to ApplyTag, which updates the running
 * Style or rejects the tag so that it is shown as text. StripRichText keeps only the characters of
 * that result.
 */
#include "engine/ui/rich_text.hpp"

#include "engine/text/utf8.hpp"

namespace engine {
namespace {

// Nesting depths rather than flags: after two opening b tags, one closing tag leaves the text
// bold. Colours form a stack whose top applies.
struct Style {
  int bold = 0;
  int italic = 0;
  std::vector<Color> colors;
};

// Applies a tag to the style; false when the text is no tag we know.
bool ApplyTag(std::u32string_view tag, Style& style) {
  const std::string name = EncodeUtf8(tag);
  if (name == "b") return ++style.bold, true;
  if (name == "i") return ++style.italic, true;
  // A closing tag without an opening one changes nothing but is still consumed, not shown.
  if (name == "/b") {
    if (style.bold > 0) --style.bold;
    return true;
  }
  if (name == "/i") {
    if (style.italic > 0) --style.italic;
    return true;
  }
  if (name == "/color") {
    if (!style.colors.empty()) style.colors.pop_back();
    return true;
  }
  if (name.rfind("color=", 0) == 0) {
    std::string_view value = std::string_view(name).substr(6);
    // Two characters at least, so that a lone quote is not taken as both the opening and the
    // closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (auto color = Color::FromHex(value)) {
      style.colors.push_back(*color);
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<StyledCharacter> ParseRichText(std::string_view text, bool richText) {
  const std::u32string characters = DecodeUtf8(text);
  std::vector<StyledCharacter> out;
  out.reserve(characters.size());
  Style style;
  for (size_t i = 0; i < characters.size(); ++i) {
    if (richText && characters[i] == U'<') {
      const size_t close = characters.find(U'>', i + 1);
      if (close != std::u32string::npos &&
          ApplyTag(std::u32string_view(characters).substr(i + 1, close - i - 1), style)) {
        i = close;
        continue;
      }
    }
    // For a rejected tag only the '<' is emitted here and scanning goes on right behind it, so
    // "<x<b>y" shows "<x" and then a bold y.
    StyledCharacter styled;
    styled.character = characters[i];
    styled.bold = style.bold > 0;
    styled.italic = style.italic > 0;
    if (!style.colors.empty()) styled.color = style.colors.back();
    out.push_back(styled);
  }
  return out;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const StyledCharacter& c : ParseRichText(text)) AppendUtf8(out, c.character);
  return out;
}

}  // namespace engine
