/*
 * Parses hex colours, converts float components to bytes and blends two colours.
 */
#include "engine/math/color.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamps before scaling so the result fits a byte, then rounds to nearest: 0.5 becomes 127.5 and
// so 128.
std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // Both accepted lengths are even, so text[i + 1] below stays in range.
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Six digits leave the last byte at 255, which makes the colour opaque.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "c8" gives 12 * 16 + 8 = 200.
    bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color32 Color32::From(const Color& color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color Lerp(const Color& from, const Color& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace engine
