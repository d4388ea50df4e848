#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

// Where a window stands and how large its inside is, in screen coordinates.
struct WindowPlacement {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const WindowPlacement&) const = default;
};

// The first window on a display whose usable area (the screen less the desktop's own bars) is
// `usable`: the canvas's proportions, as tall as leaves room for the title bar, centred.
WindowPlacement FittingPlacement(const WindowPlacement& usable);

// The placement to open with: the remembered one while it still fits on one of the displays
// (its top edge, where the title bar is, on the screen; no larger than that display), else the
// fitting one on the first display. With no display known the remembered one is kept.
WindowPlacement RestoredPlacement(const std::optional<WindowPlacement>& remembered,
                                  const std::vector<WindowPlacement>& usableDisplays);

// A resize keeps the canvas's proportions: the side the player moved more decides, the other
// follows.
WindowPlacement KeepAspect(const WindowPlacement& before, const WindowPlacement& resized);

// "X,Y,Width,Height", as kept between launches; a text that is not four whole numbers with a
// positive size reads as nothing.
std::string ToText(const WindowPlacement& placement);
std::optional<WindowPlacement> PlacementFromText(std::string_view text);

}  // namespace engine::sdl
