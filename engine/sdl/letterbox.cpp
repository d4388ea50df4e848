/*
 * Computes one uniform scale and a centred viewport when constructed, then converts points and
 * rectangles with those two values alone. ToCanvas and ToOutput undo each other, which relies on
 * the scale never being zero.
 */
#include "engine/sdl/letterbox.hpp"

#include <algorithm>

namespace engine::sdl {

Letterbox::Letterbox(float outputWidth, float outputHeight) {
  if (outputWidth <= 0.0f || outputHeight <= 0.0f) {
    // A minimised window: keep a usable mapping rather than dividing by zero later.
    scale_ = 1.0f;
    viewport_ = {0.0f, 0.0f, CanvasWidth, CanvasHeight};
    return;
  }
  // The tighter side decides. With a 1080 × 1920 canvas, a 1920 × 1080 output gives min(1.78,
  // 0.5625), a viewport 607.5 wide starting at X 656.25.
  scale_ = std::min(outputWidth / CanvasWidth, outputHeight / CanvasHeight);
  const float width = CanvasWidth * scale_;
  const float height = CanvasHeight * scale_;
  viewport_ = {(outputWidth - width) / 2.0f, (outputHeight - height) / 2.0f, width, height};
}

PixelPoint Letterbox::ToCanvas(PixelPoint output) const {
  return {(output.X - viewport_.X) / scale_, (output.Y - viewport_.Y) / scale_};
}

PixelPoint Letterbox::ToOutput(PixelPoint canvas) const {
  return {viewport_.X + canvas.X * scale_, viewport_.Y + canvas.Y * scale_};
}

PixelRect Letterbox::ToOutput(const PixelRect& canvas) const {
  return {viewport_.X + canvas.X * scale_, viewport_.Y + canvas.Y * scale_, canvas.Width * scale_,
          canvas.Height * scale_};
}

bool Letterbox::Contains(PixelPoint output) const {
  // Left and top edges count as inside, right and bottom ones do not.
  return output.X >= viewport_.X && output.Y >= viewport_.Y &&
         output.X < viewport_.X + viewport_.Width && output.Y < viewport_.Y + viewport_.Height;
}

}  // namespace engine::sdl
