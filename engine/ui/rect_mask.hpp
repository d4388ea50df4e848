#pragma once

#include "engine/scene/component.hpp"

namespace engine {

// Clips the drawing and the pointer hits of everything below its node to the node's
// rectangle (a scroll view's viewport carries one).
class RectMask : public ComponentOf<RectMask> {};

}  // namespace engine
