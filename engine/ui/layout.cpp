/*
 * Measures nodes from the children up and places them from the parent down, one axis at a time.
 * GetLayoutSizes reads a node's sizes and, for a group, recurses through GroupSizes and ChildSizes
 * into the children whose size the group controls. ApplyAxis fits a node, arranges its children
 * inside the result and then descends, so a child is handled after its parent has placed it. The
 * width pass covers the whole subtree before the height pass, because a label's preferred height
 * is taken at its node's current width.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>
#include <vector>

#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

// A disabled component counts as absent, so a disabled group neither measures nor moves its
// children.
template <class T>
const T* Enabled(const Node& node) {
  const T* component = node.GetComponent<T>();
  return component && component->Enabled() ? component : nullptr;
}

// Measuring and arranging both use this list, so a child left out takes up neither room nor a gap
// in either.
std::vector<Node*> LayoutChildren(const Node& node) {
  std::vector<Node*> children;
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = node.Child(i);
    if (!child.ActiveSelf() || child.IsDestroyPending() || !child.GetComponent<RectTransform>())
      continue;
    if (const LayoutElement* element = Enabled<LayoutElement>(child);
        element && element->ignoreLayout)
      continue;
    children.push_back(&child);
  }
  return children;
}

float Lead(const Padding& padding, int axis) { return axis == 0 ? padding.left : padding.top; }
float Trail(const Padding& padding, int axis) { return axis == 0 ? padding.right : padding.bottom; }

// 0 = start, 0.5 = centre, 1 = end of the free room along an axis.
float AlignmentFraction(ChildAlignment alignment, int axis) {
  // Relies on the order of ChildAlignment, three columns to a row: MiddleRight is 5, so 5 % 3 = 2
  // gives 1 across and 5 / 3 = 1 gives 0.5 down.
  const int index = static_cast<int>(alignment);
  const int position = axis == 0 ? index % 3 : index / 3;
  return static_cast<float>(position) * 0.5f;
}

bool ControlsSize(const LayoutGroup& group, int axis) {
  return axis == 0 ? group.controlChildWidth : group.controlChildHeight;
}
bool ForcesExpand(const LayoutGroup& group, int axis) {
  return axis == 0 ? group.childForceExpandWidth : group.childForceExpandHeight;
}

LayoutSizes ChildSizes(const LayoutGroup& group, const Node& child, int axis) {
  if (ControlsSize(group, axis)) {
    LayoutSizes sizes = GetLayoutSizes(child, axis);
    // Forced expansion gives a child a weight of at least 1; a larger weight of its own is kept.
    if (ForcesExpand(group, axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
  }
  // A child the group does not control counts with the size it has now, which cannot flex.
  const float current = NodeRect(child).Size()[axis];
  return {current, current, 0.0f};
}

// Adds the children up along the main axis and takes the largest across it. A column with children
// 30 and 50 high, spacing 10 and padding 5 at top and bottom prefers 30 + 50 + 10 + 10 = 100.
LayoutSizes GroupSizes(const LayoutGroup& group, const Node& node, int axis) {
  const auto children = LayoutChildren(node);
  const float paddingTotal = Lead(group.padding, axis) + Trail(group.padding, axis);
  LayoutSizes total{paddingTotal, paddingTotal, 0.0f};
  const bool along = group.MainAxis() == axis;
  float minExtent = 0.0f;
  float preferredExtent = 0.0f;
  for (size_t i = 0; i < children.size(); ++i) {
    const LayoutSizes sizes = ChildSizes(group, *children[i], axis);
    if (along) {
      minExtent += sizes.min;
      preferredExtent += sizes.preferred;
      total.flexible += sizes.flexible;
    } else {
      minExtent = std::max(minExtent, sizes.min);
      preferredExtent = std::max(preferredExtent, sizes.preferred);
      total.flexible = std::max(total.flexible, sizes.flexible);
    }
  }
  if (along && children.size() > 1) {
    const float gaps = group.spacing * static_cast<float>(children.size() - 1);
    minExtent += gaps;
    preferredExtent += gaps;
  }
  total.min += minExtent;
  total.preferred += std::max(preferredExtent, minExtent);
  return total;
}

void ArrangeChildren(const LayoutGroup& group, const Node& node, int axis) {
  const auto children = LayoutChildren(node);
  if (children.empty()) return;
  const Rect rect = NodeRect(node);
  const float lead = Lead(group.padding, axis);
  const float inner = rect.Size()[axis] - lead - Trail(group.padding, axis);
  const float alignment = AlignmentFraction(group.childAlignment, axis);
  std::vector<LayoutSizes> sizes;
  for (Node* child : children) sizes.push_back(ChildSizes(group, *child, axis));

  if (group.MainAxis() != axis) {
    for (size_t i = 0; i < children.size(); ++i) {
      float size = sizes[i].preferred;
      if (ControlsSize(group, axis))
        size = std::max(sizes[i].min,
                        sizes[i].flexible > 0.0f ? inner : std::min(inner, sizes[i].preferred));
      const float position = lead + (inner - size) * alignment;
      EnsureRectTransform(*children[i]).PlaceAlong(axis, position, size);
    }
    return;
  }

  float preferredTotal = group.spacing * static_cast<float>(children.size() - 1);
  float flexibleTotal = 0.0f;
  for (const LayoutSizes& s : sizes) {
    preferredTotal += s.preferred;
    flexibleTotal += s.flexible;
  }
  const float spare = inner - preferredTotal;
  float cursor = lead;
  // Spare room goes either to flexible children or to alignment, not both. Without any spare room
  // the line starts at the lead and may run past the end, as children are not shrunk below their
  // preferred size.
  if (spare > 0.0f && (flexibleTotal <= 0.0f || !ControlsSize(group, axis)))
    cursor += spare * alignment;
  for (size_t i = 0; i < children.size(); ++i) {
    float size = sizes[i].preferred;
    // Shares spare room by weight: in 300 with spacing 20, children of 80 and 100 leave 100 spare,
    // and weights 1 and 3 make them 105 and 175.
    if (ControlsSize(group, axis) && spare > 0.0f && flexibleTotal > 0.0f)
      size += spare * sizes[i].flexible / flexibleTotal;
    EnsureRectTransform(*children[i]).PlaceAlong(axis, cursor, size);
    cursor += size + group.spacing;
  }
}

void ApplyAxis(Node& node, int axis) {
  if (!node.ActiveSelf() || node.IsDestroyPending()) return;
  // The fitter comes before ArrangeChildren, which reads the node's rectangle to find the inner
  // room.
  if (const ContentSizeFitter* fitter = Enabled<ContentSizeFitter>(node)) {
    const FitMode mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
    if (mode != FitMode::Unconstrained) {
      const LayoutSizes sizes = GetLayoutSizes(node, axis);
      EnsureRectTransform(node).SetSize(axis,
                                        mode == FitMode::MinSize ? sizes.min : sizes.preferred);
    }
  }
  if (const LayoutGroup* group = Enabled<LayoutGroup>(node)) ArrangeChildren(*group, node, axis);
  for (size_t i = 0; i < node.ChildCount(); ++i) ApplyAxis(node.Child(i), axis);
}

}  // namespace

LayoutSizes GetLayoutSizes(const Node& node, int axis) {
  LayoutSizes sizes;
  // The first match decides: a node with an enabled group ignores its own label and image.
  if (const LayoutGroup* group = Enabled<LayoutGroup>(node)) {
    sizes = GroupSizes(*group, node, axis);
  } else if (const Label* label = Enabled<Label>(node)) {
    sizes.preferred = axis == 0 ? label->PreferredWidth() : label->PreferredHeight();
  } else if (const Image* image = Enabled<Image>(node); image && !image->Picture().Empty()) {
    sizes.preferred =
        static_cast<float>(axis == 0 ? image->Picture().width : image->Picture().height);
  }
  if (const LayoutElement* element = Enabled<LayoutElement>(node)) {
    const float min = axis == 0 ? element->minWidth : element->minHeight;
    const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
    const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
    // Each value overrides separately, and 0 counts as set because only negative values mean
    // unset.
    if (min >= 0.0f) sizes.min = min;
    if (preferred >= 0.0f) sizes.preferred = preferred;
    if (flexible >= 0.0f) sizes.flexible = flexible;
  }
  // Keeps preferred from falling below the minimum: a minimum of 50 over a preferred 30 yields 50.
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  return sizes;
}

void RebuildLayoutImmediate(Node& root) {
  ApplyAxis(root, 0);
  ApplyAxis(root, 1);
}

}  // namespace engine
