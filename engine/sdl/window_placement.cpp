/*
 * Works out where the window goes and how large it is, without touching SDL. RestoredPlacement
 * keeps a remembered placement that still suits a display and otherwise falls back on
 * FittingPlacement; KeepAspect corrects a resize. ToText and PlacementFromText carry a placement
 * to and from text.
 */
#include "engine/sdl/window_placement.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/sdl/letterbox.hpp"

namespace engine::sdl {
namespace {

// Room left above and below for the window's title bar and frame.
constexpr int FrameRoom = 80;
// Equals the minimum height that Window::Open sets.
constexpr int SmallestHeight = 320;

int WidthFor(int height) {
  return static_cast<int>(std::lround(height * CanvasWidth / CanvasHeight));
}
int HeightFor(int width) {
  return static_cast<int>(std::lround(width * CanvasHeight / CanvasWidth));
}

// The top edge must lie on the display, while the sides or bottom may hang over, provided some
// width overlaps and the size itself would fit.
bool FitsOn(const WindowPlacement& window, const WindowPlacement& display) {
  const bool topEdgeOnScreen = window.Y >= display.Y && window.Y < display.Y + display.Height &&
                               window.X + window.Width > display.X &&
                               window.X < display.X + display.Width;
  return topEdgeOnScreen && window.Width <= display.Width && window.Height <= display.Height;
}

}  // namespace

// A usable height of 1040 gives a window 960 high, centred with 40 above it. If the matching width
// is too large, the width is capped and the height derived from it instead.
WindowPlacement FittingPlacement(const WindowPlacement& usable) {
  int height = std::max(SmallestHeight, usable.Height - FrameRoom);
  int width = WidthFor(height);
  // A display wider than tall never limits the width; a narrow one can.
  if (usable.Width > 0 && width > usable.Width) {
    width = usable.Width;
    height = HeightFor(width);
  }
  return {usable.X + (usable.Width - width) / 2, usable.Y + (usable.Height - height) / 2, width,
          height};
}

WindowPlacement RestoredPlacement(const std::optional<WindowPlacement>& remembered,
                                  const std::vector<WindowPlacement>& usableDisplays) {
  // With no display known, a remembered placement is taken unchecked. The width of 0 in the
  // substitute area switches off the width cap.
  if (usableDisplays.empty()) return remembered.value_or(FittingPlacement({0, 0, 0, 1040}));
  if (remembered && std::any_of(usableDisplays.begin(), usableDisplays.end(),
                                [&](const WindowPlacement& d) { return FitsOn(*remembered, d); }))
    return *remembered;
  return FittingPlacement(usableDisplays.front());
}

// The side that changed more in proportion wins and the other follows. From 360x640 to 450x660 the
// width grew 25% and the height about 3%, so 450 stays. On a tie, or without a valid earlier size,
// the height wins.
WindowPlacement KeepAspect(const WindowPlacement& before, const WindowPlacement& resized) {
  WindowPlacement kept = resized;
  if (before.Width <= 0 || before.Height <= 0) {
    kept.Width = WidthFor(resized.Height);
    return kept;
  }
  const double widthChange = std::abs(resized.Width - before.Width) / double(before.Width);
  const double heightChange = std::abs(resized.Height - before.Height) / double(before.Height);
  if (widthChange > heightChange)
    kept.Height = HeightFor(resized.Width);
  else
    kept.Width = WidthFor(resized.Height);
  return kept;
}

std::string ToText(const WindowPlacement& placement) {
  return std::to_string(placement.X) + "," + std::to_string(placement.Y) + "," +
         std::to_string(placement.Width) + "," + std::to_string(placement.Height);
}

// Reads the form ToText writes, such as "100,40,540,960". Spaces, missing numbers and values too
// large for an int are refused; a negative position is accepted.
std::optional<WindowPlacement> PlacementFromText(std::string_view text) {
  int numbers[4] = {};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    const auto [next, error] = std::from_chars(at, end, numbers[i]);
    if (error != std::errc()) return std::nullopt;
    at = next;
    if (i < 3) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
  }
  // Text left over after the fourth number is refused, as is a width or height of zero or less.
  if (at != end || numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
  return WindowPlacement{numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace engine::sdl
