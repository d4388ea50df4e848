#pragma once

#include <vector>

#include "engine/math/rect.hpp"

namespace engine {

class Node;
class Scene;
class Image;
class Label;
class UiLine;

// One UI element to draw: exactly one of image, label and line is set. `alpha` is the product of
// the opacity groups above (multiply it into the element's colours); `clip` is the visible
// part after RectMasks (the whole canvas when unmasked).
struct UiDrawItem {
  const Node* node = nullptr;
  const Image* image = nullptr;
  const Label* label = nullptr;
  const UiLine* line = nullptr;
  Rect rect;
  Rect clip;
  float alpha = 1.0f;
};

// Every active, enabled image, label and line in drawing order: canvases by sorting order, then
// depth first (a parent before its children, earlier siblings first). Fully transparent
// and fully clipped elements are left out.
std::vector<UiDrawItem> CollectUiDrawList(const Scene& scene);

}  // namespace engine
