#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/sdl/font_set.hpp"
#include "engine/ui/text_measurer.hpp"

namespace engine::sdl {

// Measures with the real label fonts, so that layouts, wrapping and bubbles match what the
// window draws. Advances are cached per face, size and character.
class TtfTextMeasurer : public TextMeasurer {
 public:
  explicit TtfTextMeasurer(FontSet& fonts) : fonts_(fonts) {}

  float Advance(char32_t character, const TextStyle& style) const override;
  float LineHeight(const TextStyle& style) const override;

 private:
  FontSet& fonts_;
  mutable std::unordered_map<std::uint64_t, float> advances_;
  mutable std::unordered_map<std::uint64_t, float> lineHeights_;
};

}  // namespace engine::sdl
