#include "engine/ui/display_settings.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/text_measurer.hpp"

namespace engine {
namespace {

struct Settings {
  float textScale = 1.0f;
  bool highContrast = false;
};

Settings& Current() {
  static Settings settings;
  return settings;
}

// Above the middle, so that a mid grey or a warm mid tone counts as dark: the text the themes
// put on such fills is light, and grey notes on light cards must turn black, not white.
bool IsLight(Color32 colour) {
  const float luminance = 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
  return luminance >= 160.0f;
}

std::uint8_t Toward(std::uint8_t from, std::uint8_t to, float t) {
  return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

}  // namespace

float TextScale() { return Current().textScale; }

void SetTextScale(float scale) {
  scale = std::clamp(scale, 0.5f, 2.0f);
  if (scale == Current().textScale) return;
  Current().textScale = scale;
  InvalidateTextLayouts();
}

bool HighContrast() { return Current().highContrast; }
void SetHighContrast(bool on) { Current().highContrast = on; }

Color32 ShownTextColor(Color32 colour) {
  if (!HighContrast()) return colour;
  const std::uint8_t to = IsLight(colour) ? 255 : 0;
  return {to, to, to, colour.a};
}

Color32 ShownFillColor(Color32 colour) {
  if (!HighContrast() || colour.a == 0) return colour;
  const std::uint8_t to = IsLight(colour) ? 255 : 0;
  constexpr float Half = 0.5f;
  return {Toward(colour.r, to, Half), Toward(colour.g, to, Half), Toward(colour.b, to, Half),
          std::max<std::uint8_t>(colour.a, 235)};
}

}  // namespace engine
