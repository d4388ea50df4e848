#pragma once

#include "engine/math/rect.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// The root of a UI tree. Its rectangle is the whole reference canvas (1080×1920 units, x to
// the right, y downwards, origin at the top left); renderers scale it to the window.
// Canvases draw and receive input in ascending SortingOrder, then scene order.
class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr float ReferenceWidth = 1080.0f;
  static constexpr float ReferenceHeight = 1920.0f;

  Rect CanvasRect() const { return {0.0f, 0.0f, referenceWidth, referenceHeight}; }

  float referenceWidth = ReferenceWidth;
  float referenceHeight = ReferenceHeight;
  int sortingOrder = 0;
};

}  // namespace engine
