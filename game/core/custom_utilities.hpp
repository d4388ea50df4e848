#pragma once

#include <span>

#include "engine/math/vec2.hpp"

namespace game {

namespace CustomUtilities {
// Weighted random pick: the first index whose running total of weights exceeds S·r, where S is
// the sum of the weights and r is uniform in [0, 1]; 0 when none does (r = 1, all weights 0).
int GetByChance(std::span<const float> elements);
// The same with r given.
int GetByChance(std::span<const float> elements, float r);
// Compass angle of v in degrees: 0 along +y, growing clockwise, in [0, 360).
float ToAngle(engine::Vec2 v);
// (cos a, sin a) for a = angle in degrees: the mathematical convention, not ToAngle's.
engine::Vec2 FromAngleToDirectionVector(float angle);
}  // namespace CustomUtilities

}  // namespace game
