#pragma once

#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vec2.hpp"
#include "engine/ui/ui_line.hpp"

namespace engine {

// Triangles that draw a polyline: a band of each point's width along the line, mitred at the
// joints (a very sharp joint is bevelled, so it never spikes) and rounded at both ends. Each
// vertex carries its point's colour, so a renderer that blends vertex colours draws the
// gradient.
struct LineMesh {
  struct Vertex {
    Vec2 position;
    Color color;
  };
  std::vector<Vertex> vertices;
  std::vector<int> indices;  // three a triangle
};

LineMesh BuildLineMesh(const std::vector<UiLine::LinePoint>& points);

}  // namespace engine
