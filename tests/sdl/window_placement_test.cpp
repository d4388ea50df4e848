// Where the window opens, what a resize leaves of it, and how its place is kept between launches.
#include "engine/sdl/window_placement.hpp"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(WindowPlacement, TheFirstWindowShowsTheWholeCanvasOnTheScreen) {
  struct Case {
    WindowPlacement usable;
    WindowPlacement expected;
  };
  const Case cases[] = {
      // A 1920×1080 desktop less a 40-pixel bar: the whole canvas, bars beside it.
      {{0, 0, 1920, 1040}, {690, 40, 540, 960}},
      {{0, 0, 2560, 1400}, {908, 40, 743, 1320}},
      // A second display to the right, its own origin.
      {{1920, 0, 1280, 1024}, {2294, 40, 531, 944}},
      // A portrait screen narrower than the canvas's proportions: the width decides.
      {{0, 0, 600, 1900}, {0, 416, 600, 1067}},
  };
  for (const Case& c : cases) {
    const WindowPlacement placed = FittingPlacement(c.usable);
    EXPECT_EQ(placed, c.expected) << ToText(c.usable);
    EXPECT_LE(placed.Height, c.usable.Height);
    EXPECT_LE(placed.Width, c.usable.Width);
  }
}

TEST(WindowPlacement, ARememberedPlaceIsKeptOnlyWhileItFitsADisplay) {
  const std::vector<WindowPlacement> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
  const WindowPlacement fitting = FittingPlacement(two[0]);
  struct Case {
    const char* what;
    std::optional<WindowPlacement> remembered;
    WindowPlacement expected;
  };
  const Case cases[] = {
      {"none", std::nullopt, fitting},
      {"on the first", WindowPlacement{100, 50, 450, 800}, {100, 50, 450, 800}},
      {"on the second", WindowPlacement{2000, 10, 540, 960}, {2000, 10, 540, 960}},
      {"the second display is gone", WindowPlacement{3300, 10, 540, 960}, fitting},
      {"title bar above the screen", WindowPlacement{100, -30, 450, 800}, fitting},
      {"taller than any display", WindowPlacement{0, 0, 900, 1600}, fitting},
  };
  for (const Case& c : cases) EXPECT_EQ(RestoredPlacement(c.remembered, two), c.expected) << c.what;
}

TEST(WindowPlacement, AResizeKeepsTheCanvasProportions) {
  const WindowPlacement before{10, 20, 540, 960};
  // Taller: the width follows; wider: the height follows; the place stays.
  EXPECT_EQ(KeepAspect(before, {10, 20, 560, 1200}), (WindowPlacement{10, 20, 675, 1200}));
  EXPECT_EQ(KeepAspect(before, {10, 20, 720, 980}), (WindowPlacement{10, 20, 720, 1280}));
  EXPECT_EQ(KeepAspect(before, {10, 20, 540, 960}), before);
}

TEST(WindowPlacement, IsKeptAsTextAndDamagedTextReadsAsNothing) {
  const WindowPlacement placement{-1200, 35, 540, 960};
  EXPECT_EQ(ToText(placement), "-1200,35,540,960");
  EXPECT_EQ(PlacementFromText(ToText(placement)), placement);
  for (const char* damaged : {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "1,2,0,960", "1,2,540,-5",
                              "1, 2,540,960", "1,2,540,960x"})
    EXPECT_EQ(PlacementFromText(damaged), std::nullopt) << damaged;
}

}  // namespace
}  // namespace engine::sdl
