/*
 * Checks the mapping between window pixels and the 1080 by 1920 canvas, which is scaled to fit and
 * centred, with bars filling the rest. Each case goes to canvas points and back again, so the two
 * directions must stay exact inverses, even for points on the bars.
 */
#include "engine/sdl/letterbox.hpp"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(Letterbox, MapsWindowPixelsToCanvasPoints) {
  struct Case {
    float WindowWidth, WindowHeight;
    PixelPoint Window;
    PixelPoint Canvas;
    bool OnCanvas;
  };
  // Worked for the 1000 by 1000 window: each side bar is (1000 - 562.5) / 2 = 218.75, so x = 220
  // lies 1.25 pixels inside and becomes 1.25 * 1.92 = 2.4.
  const Case cases[] = {
      // Exactly the canvas.
      {1080, 1920, {0, 0}, {0, 0}, true},
      {1080, 1920, {540, 960}, {540, 960}, true},
      // Half size, same proportions.
      {540, 960, {270, 480}, {540, 960}, true},
      {540, 960, {539, 959}, {1078, 1918}, true},
      // Too wide: bars left and right, 1000 px tall gives scale 1000/1920, canvas 562.5 wide.
      {1000, 1000, {500, 500}, {540, 960}, true},
      {1000, 1000, {220, 10}, {2.4f, 19.2f}, true},
      {1000, 1000, {100, 500}, {(100 - 218.75f) * 1.92f, 960}, false},
      // Too tall: bars above and below.
      {1080, 2400, {540, 240}, {540, 0}, true},
      {1080, 2400, {540, 100}, {540, -140}, false},
      {1080, 2400, {540, 2250}, {540, 2010}, false},
  };
  for (const auto& c : cases) {
    const Letterbox box(c.WindowWidth, c.WindowHeight);
    const auto canvas = box.ToCanvas(c.Window);
    EXPECT_NEAR(canvas.X, c.Canvas.X, 0.01f) << c.WindowWidth << "x" << c.WindowHeight;
    EXPECT_NEAR(canvas.Y, c.Canvas.Y, 0.01f) << c.WindowWidth << "x" << c.WindowHeight;
    EXPECT_EQ(box.Contains(c.Window), c.OnCanvas) << c.WindowWidth << "x" << c.WindowHeight;
    // And back again.
    const auto window = box.ToOutput(canvas);
    EXPECT_NEAR(window.X, c.Window.X, 0.01f);
    EXPECT_NEAR(window.Y, c.Window.Y, 0.01f);
  }
}

// With no size to fit, the scale falls back to 1 instead of 0, which could not be divided by.
TEST(Letterbox, MinimisedWindowKeepsAUsableMapping) {
  const Letterbox box(0, 0);
  EXPECT_EQ(box.Scale(), 1.0f);
  EXPECT_NEAR(box.ToCanvas({10, 10}).X, 10.0f, 0.001f);
}

}  // namespace
}  // namespace engine::sdl
