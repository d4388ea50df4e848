/*
 * Answers width and line height queries from the label fonts. Results are cached in whole font
 * pixels and scaled on the way out, so sizes 12.2 and 12.4 share one entry yet return different
 * values.
 */
#include "engine/sdl/ttf_text_measurer.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

int PixelSize(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

float UnitsPerPixel(float fontSize) {
  return fontSize > 0.0f ? fontSize / static_cast<float>(PixelSize(fontSize)) : 1.0f;
}

}  // namespace

float TtfTextMeasurer::Advance(char32_t character, const TextStyle& style) const {
  if (character == U'\n' || character == U'\r') return 0.0f;
  const FontStyle face = StyleOf(style.bold, style.italic);
  const int size = PixelSize(style.fontSize);
  // The size takes the low 20 bits, the face starts at bit 20 and the character at bit 24, so the
  // fields stay apart while the face is below 16.
  const std::uint64_t key = (static_cast<std::uint64_t>(character) << 24) |
                            (static_cast<std::uint64_t>(face) << 20) |
                            static_cast<std::uint64_t>(size & 0xFFFFF);
  if (auto found = advances_.find(key); found != advances_.end())
    return found->second * UnitsPerPixel(style.fontSize);

  // Half the size stands in when the font or the glyph's metrics cannot be had. It is cached like
  // a real advance, so the lookup is not repeated.
  float advance = static_cast<float>(size) * 0.5f;
  if (TTF_Font* font = fonts_.Get(face, size)) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, glyphAdvance = 0;
    // A tab is measured as one space, matching how the text layout replaces it.
    const char32_t glyph = character == U'\t' ? U' ' : character;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(glyph), &minX, &maxX, &minY, &maxY,
                           &glyphAdvance) == 0) {
      advance = static_cast<float>(glyphAdvance);
    }
  }
  advances_[key] = advance;
  return advance * UnitsPerPixel(style.fontSize);
}

float TtfTextMeasurer::LineHeight(const TextStyle& style) const {
  const int size = PixelSize(style.fontSize);
  // Size alone is the key, since bold and italic play no part in the line height.
  const std::uint64_t key = static_cast<std::uint64_t>(size);
  if (auto found = lineHeights_.find(key); found != lineHeights_.end())
    return found->second * UnitsPerPixel(style.fontSize);
  const float height = static_cast<float>(fonts_.LineSkip(size));
  lineHeights_[key] = height;
  return height * UnitsPerPixel(style.fontSize);
}

}  // namespace engine::sdl
