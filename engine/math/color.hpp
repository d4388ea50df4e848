/*
 * Defines a float colour for arithmetic and a byte colour for compact storage, with conversions
 * both ways. Going from bytes to floats and back returns the same bytes, while the other direction
 * rounds to steps of 1/255.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// A colour with components in [0, 1].
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                   std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional).
  static std::optional<Color> FromHex(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Multiplies component by component, alpha included, so White() leaves a colour unchanged and
  // two half-transparent colours give an alpha of 0.25.
  constexpr Color operator*(const Color& other) const {
    return {r * other.r, g * other.g, b * other.b, a * other.a};
  }
  constexpr bool operator==(const Color&) const = default;
};

// A colour with 8-bit components, the form renderers and per-vertex colours use.
struct Color32 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  static Color32 From(const Color& color);
  Color ToColor() const { return Color::FromBytes(r, g, b, a); }
  constexpr bool operator==(const Color32&) const = default;
};

// t is clamped to [0, 1], so the result never overshoots either end; alpha is blended like the
// other components.
Color Lerp(const Color& from, const Color& to, float t);

}  // namespace engine
