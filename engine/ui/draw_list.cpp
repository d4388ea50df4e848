/*
 * Flattens the UI trees of a scene into one list that can be drawn front to back of the vector.
 * Root nodes with a Canvas are sorted first, then Collect walks each tree, handing the clip and
 * the opacity down from parent to child.
 */
#include "engine/ui/draw_list.hpp"

#include <algorithm>

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/opacity_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_line.hpp"

namespace engine {
namespace {

// Both clip and alpha are passed by value, so what a node narrows or fades reaches its own subtree
// but not its siblings.
void Collect(const Node& node, Rect clip, float parentAlpha, std::vector<UiDrawItem>& out) {
  if (!node.ActiveInHierarchy() || node.IsDestroyPending()) return;
  float alpha = parentAlpha;
  // All groups are gathered before any item is added, so a group affects its node's elements
  // wherever it stands among the components. A group of 0.5 under a parent of 0.5 gives 0.25, or
  // 0.5 if it ignores parent groups.
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    const auto* group = dynamic_cast<const OpacityGroup*>(&node.ComponentAt(i));
    if (group && group->Enabled())
      alpha = (group->ignoreParentGroups ? 1.0f : alpha) * group->Alpha();
  }
  const Rect rect = NodeRect(node);
  // The mask cuts its own node's elements as well as the children's.
  if (const RectMask* mask = node.GetComponent<RectMask>(); mask && mask->Enabled())
    clip = clip.Intersect(rect);
  const bool visible = alpha > 0.0f && clip.width > 0.0f && clip.height > 0.0f;
  // A node outside the clip adds nothing itself, but its children are still visited, as they may
  // lie outside its rectangle.
  if (visible && rect.Intersect(clip).width > 0.0f) {
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
      const Component& component = node.ComponentAt(i);
      if (!component.Enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(&component))
        out.push_back({&node, image, nullptr, nullptr, rect, clip, alpha});
      else if (const auto* label = dynamic_cast<const Label*>(&component))
        out.push_back({&node, nullptr, label, nullptr, rect, clip, alpha});
      else if (const auto* line = dynamic_cast<const UiLine*>(&component))
        out.push_back({&node, nullptr, nullptr, line, rect, clip, alpha});
    }
  }
  if (alpha <= 0.0f) return;
  for (size_t i = 0; i < node.ChildCount(); ++i) Collect(node.Child(i), clip, alpha, out);
}

}  // namespace

std::vector<UiDrawItem> CollectUiDrawList(const Scene& scene) {
  std::vector<const Node*> canvases;
  for (size_t i = 0; i < scene.RootCount(); ++i)
    if (scene.Root(i).GetComponent<Canvas>()) canvases.push_back(&scene.Root(i));
  std::stable_sort(canvases.begin(), canvases.end(), [](const Node* a, const Node* b) {
    // Neither lookup can be null, because only roots with a Canvas were gathered above.
    return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
  });
  std::vector<UiDrawItem> items;
  for (const Node* canvas : canvases) Collect(*canvas, NodeRect(*canvas), 1.0f, items);
  return items;
}

}  // namespace engine
