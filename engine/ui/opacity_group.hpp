#pragma once

#include "engine/scene/component.hpp"

namespace engine {

class Node;

// Applies to a node and everything below it: alpha multiplies the drawn colours;
// interactable=false makes buttons below inert; blocksRaycasts=false lets pointer events
// pass through to what lies beneath. A group with ignoreParentGroups stops the walk upwards.
class OpacityGroup : public ComponentOf<OpacityGroup> {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

 private:
  float alpha_ = 1.0f;
};

// The product of the enabled groups' alphas from the node upwards.
float EffectiveAlpha(const Node& node);
bool GroupsAllowInteraction(const Node& node);
bool GroupsBlockRaycasts(const Node& node);

}  // namespace engine
