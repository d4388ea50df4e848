#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text_measurer.hpp"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextLayoutOptions {
  TextStyle style;
  float width = 0.0f;  // the box the text is laid out in
  float height = 0.0f;
  bool wrap = true;  // break lines at spaces (or inside a word longer than the width)
  TextAlignment alignment = TextAlignment::Left;
  VerticalAlignment verticalAlignment = VerticalAlignment::Top;
  float lineSpacing = 1.0f;  // multiplies the line height
};

struct TextLayout {
  std::vector<Rect> characterRects;  // per character, relative to the box's top left
  std::vector<int> characterLines;
  int lineCount = 0;
  float contentWidth = 0.0f;   // the widest line
  float contentHeight = 0.0f;  // all lines
};

// `text` on one line of `width`: as it is when it fits, else cut after the last character that
// leaves room for an ellipsis ("…"), which ends it (never mid-letter, never past the width).
std::string FitOnOneLine(std::string_view text, const TextStyle& style, float width,
                         const TextMeasurer& measurer);

TextLayout LayOutText(const std::vector<StyledCharacter>& characters,
                      const TextLayoutOptions& options, const TextMeasurer& measurer);

}  // namespace engine
