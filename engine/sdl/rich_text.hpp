#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"

namespace engine::sdl {

using RunColour = Color32;

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

// A stretch of text drawn in one style. Colour is empty where the label's own colour applies.
struct TextRun {
  std::string Text;
  bool Bold = false;
  bool Italic = false;
  std::optional<RunColour> Colour;

  FontStyle Style() const;
  bool operator==(const TextRun&) const = default;
};

// Splits label text into runs by the markup labels understand: <b>…</b>, <i>…</i> and
// <color=#RRGGBB>…</color> (also #RRGGBBAA), nested in any order. Anything else that looks
// like a tag, and closing tags with nothing open, stay in the text as written, so a stray "<"
// in a line is shown rather than swallowed. Neighbouring runs of the same style are merged.
std::vector<TextRun> ParseRichText(std::string_view text);

// The text with the recognised markup removed, as the player reads it.
std::string StripRichText(std::string_view text);

}  // namespace engine::sdl
