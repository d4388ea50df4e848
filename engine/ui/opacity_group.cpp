/*
 * Combines the opacity groups that affect a node by walking from it to the root: alphas multiply,
 * while both flags hold only if every visited group agrees. Without groups the results are 1, true
 * and true.
 */
#include "engine/ui/opacity_group.hpp"

#include <algorithm>

#include "engine/scene/node.hpp"

namespace engine {

void OpacityGroup::SetAlpha(float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  // Compared after clamping, so setting 1.5 on a group already at 1 marks no change.
  if (alpha_ == alpha) return;
  alpha_ = alpha;
  MarkPaintChange();
}

namespace {

template <class Visit>
void WalkGroups(const Node& node, Visit&& visit) {
  for (const Node* current = &node; current; current = current->Parent()) {
    for (size_t i = 0; i < current->ComponentCount(); ++i) {
      const auto* group = dynamic_cast<const OpacityGroup*>(&current->ComponentAt(i));
      if (!group || !group->Enabled()) continue;
      visit(*group);
      // Also skips later groups on this same node; a disabled group never gets here, so it cannot
      // stop the walk.
      if (group->ignoreParentGroups) return;
    }
  }
}

}  // namespace

float EffectiveAlpha(const Node& node) {
  float alpha = 1.0f;
  WalkGroups(node, [&](const OpacityGroup& group) { alpha *= group.Alpha(); });
  return alpha;
}

bool GroupsAllowInteraction(const Node& node) {
  bool allowed = true;
  WalkGroups(node, [&](const OpacityGroup& group) { allowed = allowed && group.interactable; });
  return allowed;
}

bool GroupsBlockRaycasts(const Node& node) {
  bool blocks = true;
  WalkGroups(node, [&](const OpacityGroup& group) { blocks = blocks && group.blocksRaycasts; });
  return blocks;
}

}  // namespace engine
