#pragma once

#include "engine/scene/component.hpp"

namespace engine {

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// Where children sit when they do not fill the group: a row (Upper, Middle, Lower) and a
// column (Left, Center, Right).
enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Arranges the active children with a RectTransform in a column (VerticalLayout) or a row
// (HorizontalLayout), in sibling order. With controlChildWidth/Height the group sets the
// children's sizes from their preferred sizes (and shares spare room among flexible
// children, or all when childForceExpand is set); otherwise it only positions them.
// Layouts are rebuilt by the frame loop when something changed, or at once with
// RebuildLayoutImmediate (engine/ui/layout.hpp).
class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0.0f;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  bool controlChildWidth = true;
  bool controlChildHeight = true;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  // 0: children in a row; 1: in a column.
  virtual int MainAxis() const = 0;
};

class VerticalLayout : public ComponentOf<VerticalLayout, LayoutGroup> {
 public:
  int MainAxis() const override { return 1; }
};

class HorizontalLayout : public ComponentOf<HorizontalLayout, LayoutGroup> {
 public:
  int MainAxis() const override { return 0; }
};

// Whether a column's children fill its width (a row's: its height) or keep their preferred size.
enum class CrossAxis { Preferred, Stretch };

// Lays the node's children out in a column (AddColumn) or a row (AddRow), sized by their
// preferred sizes along the line, `spacing` apart inside `padding`.
VerticalLayout& AddColumn(Node& node, CrossAxis across, const Padding& padding = {},
                          float spacing = 0.0f,
                          ChildAlignment alignment = ChildAlignment::UpperLeft);
HorizontalLayout& AddRow(Node& node, CrossAxis across, const Padding& padding = {},
                         float spacing = 0.0f,
                         ChildAlignment alignment = ChildAlignment::UpperLeft);

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own node to the node's minimum or preferred size (a scroll view's content that
// grows with its children).
class ContentSizeFitter : public ComponentOf<ContentSizeFitter> {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::PreferredSize;
};

}  // namespace engine
