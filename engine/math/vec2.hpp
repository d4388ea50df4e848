/*
 * Provides a two-component float vector whose operators work per component and return new values,
 * with the compound assignments built on the binary ones.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  constexpr bool operator==(const Vec2&) const = default;
  // The Euclidean length: (3, 4) gives 5.
  float Length() const { return std::sqrt(x * x + y * y); }
  // The component along an axis: 0 is x, 1 is y.
  constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
  // Any axis other than 0 reads y, so callers should pass only 0 or 1.
  constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
};

}  // namespace engine
