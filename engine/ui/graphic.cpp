/*
 * Stores a graphic's colour, with no hook or repaint when unchanged.
 */
#include "engine/ui/graphic.hpp"

namespace engine {

void Graphic::SetColor(const Color& color) {
  if (color_ == color) return;
  color_ = color;
  OnColorChanged();
  MarkPaintChange();
}

}  // namespace engine
