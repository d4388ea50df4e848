/*
 * Adds a configured column or row group to a node in one call; both functions share AddStack and
 * differ only in the group type.
 */
#include "engine/ui/layout_group.hpp"

#include "engine/scene/node.hpp"

namespace engine {

namespace {

template <class Group>
Group& AddStack(Node& node, CrossAxis across, const Padding& padding, float spacing,
                ChildAlignment alignment) {
  auto& group = node.AddComponent<Group>();
  group.padding = padding;
  group.spacing = spacing;
  group.childAlignment = alignment;
  group.controlChildWidth = true;
  group.controlChildHeight = true;
  // Picks the flag across the line: width for a column, whose MainAxis is 1, and height for a row.
  // The flag along the line keeps its default, so children there are not forced to expand.
  bool& stretch =
      group.MainAxis() == 1 ? group.childForceExpandWidth : group.childForceExpandHeight;
  stretch = across == CrossAxis::Stretch;
  return group;
}

}  // namespace

VerticalLayout& AddColumn(Node& node, CrossAxis across, const Padding& padding, float spacing,
                          ChildAlignment alignment) {
  return AddStack<VerticalLayout>(node, across, padding, spacing, alignment);
}

HorizontalLayout& AddRow(Node& node, CrossAxis across, const Padding& padding, float spacing,
                         ChildAlignment alignment) {
  return AddStack<HorizontalLayout>(node, across, padding, spacing, alignment);
}

}  // namespace engine
