#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/font_set.hpp"
#include "engine/sdl/rich_text.hpp"

namespace engine::sdl {

// A piece of one line drawn in one style and colour.
struct LayoutSegment {
  std::string Text;
  FontStyle Style = FontStyle::Regular;
  std::optional<RunColour> Colour;
  int Line = 0;
  float X = 0.0f;      // from the line's start
  float Width = 0.0f;
  size_t FirstCharacter = 0;  // index among the visible characters (code points) of the label
  size_t CharacterCount = 0;
};

struct TextLayout {
  std::vector<LayoutSegment> Segments;
  std::vector<float> LineWidths;  // without trailing blanks
  float LineHeight = 0.0f;
  float Width = 0.0f;   // the widest line
  float Height = 0.0f;  // every line, including the last one's full height
  int FontPixelSize = 0;
  size_t CharacterCount = 0;
};

// Breaks rich text into lines no wider than `maxWidth` (0 or less: no wrapping; explicit line
// breaks always apply). Lines break at blanks; a word wider than a whole line is split between
// characters. Sizes are in the same units as `fontSize` (canvas units for the measurer).
TextLayout LayOutText(FontSet& fonts, std::string_view richText, float fontSize, float maxWidth,
                      bool richTextEnabled = true);

// The number of code points in UTF-8 text.
size_t CountCharacters(std::string_view utf8);

}  // namespace engine::sdl
