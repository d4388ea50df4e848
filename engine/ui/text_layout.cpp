/*
 * Turns text into positions using the measurer's advance for each single character, so a width is
 * a plain sum of advances. FitOnOneLine shortens one string, while LayOutText works in passes: it
 * measures every character, splits the text into index ranges, then places each range. Its results
 * are indexed like the input, so spaces and newlines get rectangles too.
 */
#include "engine/ui/text_layout.hpp"

#include <algorithm>

#include "engine/text/utf8.hpp"

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// After a newline the next line begins at end + 1; after a wrap it begins at end, with the space
// that allowed the break left on the earlier line.
struct Line {
  size_t begin;
  size_t end;  // one past the last character on the line (a breaking newline excluded)
};

}  // namespace

std::string FitOnOneLine(std::string_view text, const TextStyle& style, float width,
                         const TextMeasurer& measurer) {
  const std::u32string characters = DecodeUtf8(text);
  float total = 0.0f;
  for (char32_t c : characters) total += measurer.Advance(c, style);
  // The small tolerance keeps rounding in the summed advances from cutting text that just fits.
  if (total <= width + 0.001f) return std::string(text);
  constexpr char32_t Ellipsis = U'\u2026';
  // With advances of 5 and a width of 22, "abcdef" needs 30. The ellipsis leaves room for 17, so
  // three letters stay and "abc…" takes 20.
  float room = width - measurer.Advance(Ellipsis, style);
  size_t kept = 0;
  for (; kept < characters.size(); ++kept) {
    const float advance = measurer.Advance(characters[kept], style);
    if (advance > room + 0.001f) break;
    room -= advance;
  }
  while (kept > 0 && IsSpace(characters[kept - 1])) --kept;  // "word…", not "word …"
  std::u32string fitted = characters.substr(0, kept);
  // When the ellipsis alone is wider than the line, nothing was kept either and the result is
  // empty.
  if (room >= -0.001f) fitted += Ellipsis;
  return EncodeUtf8(fitted);
}

TextLayout LayOutText(const std::vector<StyledCharacter>& characters,
                      const TextLayoutOptions& options, const TextMeasurer& measurer) {
  TextLayout layout;
  const size_t count = characters.size();
  std::vector<float> advances(count);
  for (size_t i = 0; i < count; ++i) {
    TextStyle style = options.style;
    style.bold = style.bold || characters[i].bold;
    style.italic = style.italic || characters[i].italic;
    advances[i] = measurer.Advance(characters[i].character, style);
  }

  std::vector<Line> lines;
  size_t begin = 0;
  float x = 0.0f;
  // The largest size_t stands for no space seen yet on this line.
  size_t lastSpace = static_cast<size_t>(-1);
  for (size_t i = 0; i < count; ++i) {
    const char32_t c = characters[i].character;
    if (c == U'\n') {
      lines.push_back({begin, i});
      begin = i + 1;
      x = 0.0f;
      lastSpace = static_cast<size_t>(-1);
      continue;
    }
    // Spaces never start a new line, they may hang past the width. Requiring i > begin leaves at
    // least one character on a line, however narrow the box.
    if (options.wrap && !IsSpace(c) && i > begin && x + advances[i] > options.width + 0.001f) {
      size_t next = i;
      // With advances of 5 and a width of 22, "ab cdef" overflows at "d": the line ends after the
      // space, and "c" moves down with "d".
      if (lastSpace != static_cast<size_t>(-1) && lastSpace >= begin) next = lastSpace + 1;
      lines.push_back({begin, next});
      begin = next;
      x = 0.0f;
      // The characters carried over already take up room on the new line.
      for (size_t k = begin; k < i; ++k) x += advances[k];
      lastSpace = static_cast<size_t>(-1);
    }
    if (IsSpace(c)) lastSpace = i;
    x += advances[i];
  }
  // Added unconditionally, so empty text has one line and a final newline opens an empty one.
  lines.push_back({begin, count});

  const float lineHeight = measurer.LineHeight(options.style) * options.lineSpacing;
  layout.lineCount = static_cast<int>(lines.size());
  layout.contentHeight = lineHeight * static_cast<float>(lines.size());
  layout.characterRects.assign(count, Rect{});
  layout.characterLines.assign(count, 0);
  float top = 0.0f;
  // Text taller than the box gets a negative top and sticks out equally above and below.
  if (options.verticalAlignment == VerticalAlignment::Middle)
    top = (options.height - layout.contentHeight) * 0.5f;
  if (options.verticalAlignment == VerticalAlignment::Bottom)
    top = options.height - layout.contentHeight;

  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    float width = 0.0f;
    // Trailing spaces are left out of the width, so centred and right-aligned lines are placed by
    // their visible characters.
    size_t visibleEnd = line.end;
    while (visibleEnd > line.begin && IsSpace(characters[visibleEnd - 1].character)) --visibleEnd;
    for (size_t k = line.begin; k < visibleEnd; ++k) width += advances[k];
    layout.contentWidth = std::max(layout.contentWidth, width);
    float left = 0.0f;
    if (options.alignment == TextAlignment::Center) left = (options.width - width) * 0.5f;
    if (options.alignment == TextAlignment::Right) left = options.width - width;
    const float y = top + lineHeight * static_cast<float>(l);
    float cursor = left;
    // Running to the next line's begin, not to line.end, includes the newline.
    const size_t last = l + 1 < lines.size() ? lines[l + 1].begin : count;
    for (size_t k = line.begin; k < last; ++k) {
      layout.characterRects[k] = {cursor, y, advances[k], lineHeight};
      layout.characterLines[k] = static_cast<int>(l);
      cursor += advances[k];
    }
  }
  return layout;
}

}  // namespace engine
