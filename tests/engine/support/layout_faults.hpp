#pragma once

// What a player would see as an unfinished layout on one screen, found from the regions its parts
// cover (node rectangles and the measured size of each text), never from pixels: the same on
// every machine, whatever fonts it has. Screen tests expect the list to be empty and add the
// relations of their own screen (this above that, this in that column).

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::testing {

inline bool Covers(const Rect& outer, const Rect& inner) {
  constexpr float slack = 0.5f;
  return inner.Left() >= outer.Left() - slack && inner.Right() <= outer.Right() + slack &&
         inner.Top() >= outer.Top() - slack && inner.Bottom() <= outer.Bottom() + slack;
}

// Two parts cross each other: they share area and neither holds the other (a backdrop that
// catches taps, a card around its buttons).
inline bool Cross(const Rect& a, const Rect& b) {
  const Rect shared = a.Intersect(b);
  return shared.width > 0.5f && shared.height > 0.5f && !Covers(a, b) && !Covers(b, a);
}

// Where a label's letters are: a wide label with a short centred text covers only the middle.
inline Rect TextBounds(const Label& label) {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  bool any = false;
  for (size_t i = 0; i < label.CharacterCount(); ++i) {
    const Rect r = label.Character(i).rect;
    if (!label.Character(i).visible) continue;
    left = any ? std::min(left, r.Left()) : r.Left();
    top = any ? std::min(top, r.Top()) : r.Top();
    right = any ? std::max(right, r.Right()) : r.Right();
    bottom = any ? std::max(bottom, r.Bottom()) : r.Bottom();
    any = true;
  }
  return {left, top, right - left, bottom - top};
}

inline std::vector<std::string> LayoutFaults(const Node& screen) {
  std::vector<std::string> faults;
  const Rect canvas{0.0f, 0.0f, Canvas::ReferenceWidth, Canvas::ReferenceHeight};
  // Text cut: more text than its rectangle holds, on its lines or across them.
  for (const Label* label : screen.GetComponentsInChildren<Label>()) {
    if (label->Text().empty() || !label->GetNode().ActiveInHierarchy()) continue;
    const Rect box = NodeRect(label->GetNode());
    const float needed = label->Wrapping() ? label->PreferredHeightFor(box.width) : 0.0f;
    if (label->Wrapping() ? needed > box.height + 1.0f : label->PreferredWidth() > box.width + 1.0f)
      faults.push_back(fmt::format("text cut: {} \"{}\" in {}x{}", label->GetNode().Path(),
                                   label->Text(), box.width, box.height));
  }
  std::vector<const Button*> buttons;
  for (const Button* button : screen.GetComponentsInChildren<Button>())
    if (button->GetNode().ActiveInHierarchy()) buttons.push_back(button);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Rect a = NodeRect(buttons[i]->GetNode());
    if (!Covers(canvas, a)) faults.push_back("off the screen: " + buttons[i]->GetNode().Path());
    for (size_t j = i + 1; j < buttons.size(); ++j)
      if (Cross(a, NodeRect(buttons[j]->GetNode())))
        faults.push_back("controls overlap: " + buttons[i]->GetNode().Path() + " and " +
                         buttons[j]->GetNode().Path());
  }
  // Text lying across a control it is not part of.
  for (const Label* label : screen.GetComponentsInChildren<Label>()) {
    if (label->Text().empty() || !label->GetNode().ActiveInHierarchy()) continue;
    for (const Button* button : buttons)
      if (!label->GetNode().IsDescendantOf(button->GetNode()) &&
          Cross(TextBounds(*label), NodeRect(button->GetNode())))
        faults.push_back("text over a control: " + label->GetNode().Path() + " and " +
                         button->GetNode().Path());
  }
  // Art squashed: a picture stretched to a rectangle of another shape.
  for (const Image* image : screen.GetComponentsInChildren<Image>()) {
    const PictureRef& picture = image->Picture();
    if (picture.Empty() || image->CropToFill() || image->PreserveAspect() ||
        !image->GetNode().ActiveInHierarchy() || picture.height == 0)
      continue;
    const Rect box = NodeRect(image->GetNode());
    if (box.width <= 0.0f || box.height <= 0.0f) continue;
    const float shown = box.width / box.height;
    const float drawn = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    if (std::fabs(shown / drawn - 1.0f) > 0.03f)
      faults.push_back(fmt::format("art squashed: {} ({}x{} shown {}x{})", image->GetNode().Path(),
                                   picture.width, picture.height, box.width, box.height));
  }
  return faults;
}

}  // namespace engine::testing
