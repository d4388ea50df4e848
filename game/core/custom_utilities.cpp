/*
 * Weighted picking and angle conversion as free functions; the one-argument GetByChance only draws
 * r from the shared generator and leaves the pick to the other.
 */
#include "game/core/custom_utilities.hpp"

#include <cmath>
#include <random>

#include "game/core/random_service.hpp"

namespace game::CustomUtilities {

int GetByChance(std::span<const float> elements) {
  // Closed interval [0, 1], as the pick is specified.
  std::uniform_real_distribution<float> uniform(0.0f, std::nextafter(1.0f, 2.0f));
  float r = uniform(RandomService::Generator());
  if (r > 1.0f) r = 1.0f;
  return GetByChance(elements, r);
}

int GetByChance(std::span<const float> elements, float r) {
  float sum = 0.0f;
  for (float weight : elements) sum += weight;
  const float target = sum * r;
  float runningTotal = 0.0f;
  for (size_t i = 0; i < elements.size(); ++i) {
    runningTotal += elements[i];
    // The strict comparison skips zero weights: for {0, 3, 1} and r = 0.75 the target is 3, the
    // totals run 0, 3, 4, and index 2 wins.
    if (target < runningTotal) return static_cast<int>(i);
  }
  return 0;
}

float ToAngle(engine::Vec2 v) {
  // Negating turns the angle clockwise and 90 moves zero to +y: (1, 0) gives 90, while (-1, 0)
  // gives -90 and wraps to 270.
  float angle = std::atan2(v.y, v.x) * -57.29578f + 90.0f;
  if (angle < 0.0f) angle += 360.0f;
  if (angle >= 360.0f) angle -= 360.0f;
  return angle;
}

engine::Vec2 FromAngleToDirectionVector(float angle) {
  const float radians = angle * 0.017453292f;
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace game::CustomUtilities
