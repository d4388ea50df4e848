#pragma once

#include <memory>
#include <string>

namespace engine {

struct TextStyle {
  std::string font;  // a font name the renderer resolves; empty is its default font
  float fontSize = 36.0f;
  bool bold = false;
  bool italic = false;
};

// Glyph metrics for text layout, in canvas units. The window backend measures with its real
// fonts; without one, HeadlessTextMeasurer gives fixed metrics so layouts are predictable.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual float Advance(char32_t character, const TextStyle& style) const = 0;
  virtual float LineHeight(const TextStyle& style) const = 0;
};

// Every character advances half the font size; a line is 1.2 font sizes high.
class HeadlessTextMeasurer : public TextMeasurer {
 public:
  float Advance(char32_t character, const TextStyle& style) const override;
  float LineHeight(const TextStyle& style) const override;
};

// The measurer every label uses (the headless one until a backend sets its own).
const TextMeasurer& GetTextMeasurer();
void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
// Bumped on every SetTextMeasurer (and InvalidateTextLayouts) so labels re-measure.
unsigned TextMeasurerGeneration();
// Every label lays out again at its next use (the text scale changed).
void InvalidateTextLayouts();

}  // namespace engine
