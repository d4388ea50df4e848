#pragma once

#include "engine/scene/component.hpp"

namespace engine {

// Overrides the sizes a layout group reads for its node; a negative value leaves the
// computed size. ignoreLayout takes the node out of its parent's layout.
class LayoutElement : public ComponentOf<LayoutElement> {
 public:
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
  bool ignoreLayout = false;
};

}  // namespace engine
