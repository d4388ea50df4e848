/*
 * Checks the triangles of a line mesh by asking which points they cover, so the tests hold however
 * the band is cut into triangles. Cross gives the side of an edge a point lies on, and Covers
 * applies it to the three edges of a triangle. Further tests look at vertex colours and at input
 * with no length or a full reversal.
 */
#include "engine/ui/line_mesh.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Twice the signed area of the triangle: the sign tells on which side of the line from a to b the
// point c lies, and 0 means on it.
float Cross(Vec2 a, Vec2 b, Vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A point is outside a triangle when its three signs are mixed. Either winding is accepted, and a
// zero counts as inside, so points on a shared edge are covered.
bool Covers(const LineMesh& mesh, Vec2 p) {
  // Adding 2 to i, rather than taking 2 from the unsigned size, keeps an empty index list from
  // wrapping round.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec2 a = mesh.vertices[mesh.indices[i]].position;
    const Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
    const Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
    const float d1 = Cross(a, b, p);
    const float d2 = Cross(b, c, p);
    const float d3 = Cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(negative && positive)) return true;
  }
  return false;
}

UiLine::LinePoint At(float x, float y, float width, Color color = Color::White()) {
  return {{x, y}, width, color};
}

TEST(LineMeshTest, CoversABandOfTheWidthWithRoundEndsAndNoMore) {
  // An L: along the top, then down; 20 wide, then 40 wide at the far end.
  const LineMesh mesh = BuildLineMesh({At(0, 0, 20), At(100, 0, 20), At(100, 100, 40)});
  ASSERT_FALSE(mesh.indices.empty());
  EXPECT_EQ(mesh.indices.size() % 3, 0u);
  // The cast turns a negative index into a huge number, so one comparison catches both ends. It
  // has to stop the test, since Covers reads vertices unchecked.
  for (int index : mesh.indices) ASSERT_LT(static_cast<size_t>(index), mesh.vertices.size());

  // Half the width is the reach: 10 along the top, so 9 is in and 12 is out. At (100, 50) the
  // width is halfway from 20 to 40, hence 15 to each side. The point (-7.5, 7.5) is about 10.6
  // from the start, just past the round end's radius of 10.
  const struct {
    Vec2 point;
    bool covered;
  } cases[] = {
      {{50, 0}, true},        {{50, 9}, true},     {{50, -9}, true},  {{50, 12}, false},
      {{50, -12}, false},     {{-8, 0}, true},     {{-12, 0}, false},  // the round start
      {{-7.5f, 7.5f}, false},                                          // outside the rounding
      {{105, -8}, true},                                               // the mitred corner
      {{100, 50}, true},      {{114, 50}, true},   {{88, 50}, true},   // widening downwards
      {{100, 118}, true},     {{100, 125}, false},                     // the round, wide end
      {{60, 60}, false},                                               // inside the bend
  };
  for (const auto& c : cases)
    EXPECT_EQ(Covers(mesh, c.point), c.covered) << c.point.x << ", " << c.point.y;
}

TEST(LineMeshTest, VerticesCarryTheirPointsColourAndDegenerateLinesDrawNothing) {
  const LineMesh mesh =
      BuildLineMesh({At(0, 0, 10, Color::Black()), At(0, 0, 10), At(50, 0, 10, Color::White())});
  // Asserted first because index 3 is read below.
  ASSERT_GE(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.vertices[0].color, Color::Black());
  EXPECT_EQ(mesh.vertices[3].color, Color::White());

  EXPECT_TRUE(BuildLineMesh({}).indices.empty());
  EXPECT_TRUE(BuildLineMesh({At(5, 5, 10)}).indices.empty());
  EXPECT_TRUE(BuildLineMesh({At(5, 5, 10), At(5, 5, 10)}).indices.empty());
  // Turning straight back gives a band, not a spike to infinity.
  const LineMesh back = BuildLineMesh({At(0, 0, 10), At(50, 0, 10), At(0, 0, 10)});
  for (const auto& vertex : back.vertices) {
    EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
    EXPECT_LE(std::abs(vertex.position.y), 10.1f);
  }
}

}  // namespace
}  // namespace engine
