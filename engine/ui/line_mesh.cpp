/*
 * Turns a polyline into an indexed triangle mesh: near-duplicate points are dropped, each point
 * left gives two edge vertices, and neighbouring pairs are joined by two triangles. The caps come
 * last, because the band's indices rely on point i owning vertices 2i and 2i+1. Fewer than two
 * points left give an empty mesh.
 */
#include "engine/ui/line_mesh.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;
// How far a mitred corner may reach, in half widths, before it is cut.
constexpr float MiterLimit = 2.0f;
constexpr int CapSegments = 8;

// A zero vector stays zero instead of being divided by zero; BuildLineMesh uses that to recognise
// a line that doubles back.
Vec2 Normalized(Vec2 v) {
  const float length = v.Length();
  return length > 0.0f ? v / length : Vec2{};
}

// The left-hand normal of a direction (y grows downwards).
Vec2 NormalOf(Vec2 direction) { return {direction.y, -direction.x}; }

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// A half disc at `centre` bulging towards `outwards`, joined to the band's two edge vertices.
void AddCap(LineMesh& mesh, const UiLine::LinePoint& point, Vec2 outwards, int left, int right) {
  const float radius = point.width / 2.0f;
  const int centre = static_cast<int>(mesh.vertices.size());
  mesh.vertices.push_back({point.position, point.color});
  const Vec2 side = NormalOf(outwards);
  int previous = left;
  // Angles 0 and Pi fall on `left` and `right`, which the band already owns, so 8 segments add 7
  // rim vertices and 8 triangles.
  for (int s = 1; s < CapSegments; ++s) {
    const float angle = Pi * static_cast<float>(s) / static_cast<float>(CapSegments);
    const Vec2 offset = side * std::cos(angle) + outwards * std::sin(angle);
    const int index = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({point.position + offset * radius, point.color});
    mesh.indices.insert(mesh.indices.end(), {centre, previous, index});
    previous = index;
  }
  mesh.indices.insert(mesh.indices.end(), {centre, previous, right});
}

}  // namespace

LineMesh BuildLineMesh(const std::vector<UiLine::LinePoint>& input) {
  // Points that repeat the previous one give no direction.
  std::vector<UiLine::LinePoint> points;
  for (const UiLine::LinePoint& point : input) {
    if (points.empty() || (point.position - points.back().position).Length() > 1e-3f)
      points.push_back(point);
  }
  LineMesh mesh;
  if (points.size() < 2) return mesh;

  const size_t count = points.size();
  std::vector<Vec2> directions(count - 1);
  for (size_t i = 0; i + 1 < count; ++i)
    directions[i] = Normalized(points[i + 1].position - points[i].position);

  for (size_t i = 0; i < count; ++i) {
    // An end point has one segment, so both normals are equal and its reach is 1.
    const Vec2 before = NormalOf(directions[i == 0 ? 0 : i - 1]);
    const Vec2 after = NormalOf(directions[std::min(i, count - 2)]);
    Vec2 miter = Normalized(before + after);
    if (miter == Vec2{}) miter = after;  // the line turns straight back
    const float cosine = Dot(miter, after);
    // Keeping the band's width through a corner takes 1/cosine half widths: a 90 degree turn has
    // cosine 0.707 and reach 1.41. Turns beyond 120 degrees would pass 2 and are cut there.
    const float reach = std::min(MiterLimit, cosine > 1e-3f ? 1.0f / cosine : MiterLimit);
    const Vec2 offset = miter * (points[i].width / 2.0f * reach);
    mesh.vertices.push_back({points[i].position + offset, points[i].color});
    mesh.vertices.push_back({points[i].position - offset, points[i].color});
  }
  for (int i = 0; i + 1 < static_cast<int>(count); ++i) {
    const int a = 2 * i;
    mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  const int last = 2 * static_cast<int>(count - 1);
  // Facing backwards at the start swaps the sides, so the cap's left edge is vertex 1.
  AddCap(mesh, points.front(), -directions.front(), 1, 0);
  AddCap(mesh, points.back(), directions.back(), last, last + 1);
  return mesh;
}

}  // namespace engine
