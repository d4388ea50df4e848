/*
 * Provides a rectangle stored as a top-left corner plus a size, with edges, centre, hit test and
 * overlap derived from those four floats on each call.
 */
#pragma once

#include "engine/math/vec2.hpp"

namespace engine {

// An axis-aligned rectangle in canvas units: x grows to the right, y grows downwards.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float Left() const { return x; }
  constexpr float Top() const { return y; }
  constexpr float Right() const { return x + width; }
  constexpr float Bottom() const { return y + height; }
  constexpr Vec2 Position() const { return {x, y}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so a point on the border shared by two adjacent rectangles is
  // in both.
  constexpr bool Contains(Vec2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  constexpr Rect Intersect(const Rect& other) const {
    const float left = x > other.x ? x : other.x;
    const float top = y > other.y ? y : other.y;
    const float right = Right() < other.Right() ? Right() : other.Right();
    const float bottom = Bottom() < other.Bottom() ? Bottom() : other.Bottom();
    // Without overlap the size becomes 0 rather than negative: spans 0 to 10 and 20 to 25 give
    // left 20, right 10, width 0.
    return {left, top, right > left ? right - left : 0.0f, bottom > top ? bottom - top : 0.0f};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
