#pragma once

namespace engine {

class Node;

struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
};

// The sizes a layout reads for a node along an axis (0 = width, 1 = height): from its
// LayoutElement where set, else from its layout group's children, its label's text or its
// image's picture.
LayoutSizes GetLayoutSizes(const Node& node, int axis);

// Applies every layout group and size fitter in the subtree of `root` now: widths first,
// then heights (so wrapped text knows its width).
void RebuildLayoutImmediate(Node& root);

}  // namespace engine
