#pragma once

#include "engine/ui/canvas.hpp"

namespace engine::sdl {

// The reference canvas every layout is authored in, as the renderer sees it.
inline constexpr float CanvasWidth = Canvas::ReferenceWidth;
inline constexpr float CanvasHeight = Canvas::ReferenceHeight;

struct PixelPoint {
  float X = 0.0f;
  float Y = 0.0f;
};

struct PixelRect {
  float X = 0.0f;
  float Y = 0.0f;
  float Width = 0.0f;
  float Height = 0.0f;
};

// Fits the canvas into an output of any size, keeping its proportions: the canvas is scaled
// uniformly and centred, the bars left over on two sides stay empty. Canvas coordinates have their
// origin at the top-left corner with y growing downwards, like window pixels.
class Letterbox {
 public:
  Letterbox() = default;
  Letterbox(float outputWidth, float outputHeight);

  float Scale() const { return scale_; }
  // The part of the output the canvas covers.
  const PixelRect& Viewport() const { return viewport_; }

  // Output pixel to canvas point; points on the bars map outside 0..CanvasWidth/Height.
  PixelPoint ToCanvas(PixelPoint output) const;
  PixelPoint ToOutput(PixelPoint canvas) const;
  PixelRect ToOutput(const PixelRect& canvas) const;
  // Whether an output pixel lies on the canvas rather than on a bar.
  bool Contains(PixelPoint output) const;

 private:
  float scale_ = 1.0f;
  PixelRect viewport_{0.0f, 0.0f, CanvasWidth, CanvasHeight};
};

}  // namespace engine::sdl
