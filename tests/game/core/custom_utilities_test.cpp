/*
 * Checks the weighted random pick and the two angle conversions of CustomUtilities, mostly against
 * tables of inputs and expected results.
 */
#include "game/core/custom_utilities.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

TEST(CustomUtilitiesTest, GetByChancePicksTheFirstIndexWhoseRunningTotalExceedsTheTarget) {
  struct Case {
    std::vector<float> weights;
    float r;
    int expected;
  };
  // The target is r times the sum of the weights. For {1, 1, 2} and r = 0.25 it is 1, which the
  // running totals 1, 2, 4 first exceed at index 1. At r = 1 the target 4 is never exceeded and
  // the result falls back to 0, as it does for empty or all-zero weights.
  const Case cases[] = {
      {{1, 1, 2}, 0.0f, 0}, {{1, 1, 2}, 0.24f, 0}, {{1, 1, 2}, 0.25f, 1}, {{1, 1, 2}, 0.49f, 1},
      {{1, 1, 2}, 0.5f, 2}, {{1, 1, 2}, 0.99f, 2}, {{1, 1, 2}, 1.0f, 0},  {{0, 0, 0}, 0.5f, 0},
      {{0, 3, 0}, 0.0f, 1}, {{5}, 0.7f, 0},        {{}, 0.3f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CustomUtilities::GetByChance(c.weights, c.r), c.expected) << "r = " << c.r;
  }
}

TEST(CustomUtilitiesTest, GetByChanceWithItsOwnRandomNumberStaysInRangeAndSkipsZeroWeights) {
  const std::vector<float> weights = {0, 1, 0, 1};
  for (int i = 0; i < 200; ++i) {
    const int picked = CustomUtilities::GetByChance(weights);
    EXPECT_TRUE(picked == 1 || picked == 3 || picked == 0) << picked;  // 0 only for r = 1
  }
}

TEST(CustomUtilitiesTest, ToAngleIsACompassAngleFromPlusYClockwise) {
  struct Case {
    engine::Vec2 v;
    float expected;
  };
  // The last row lies just below the negative x axis, so its angle must come out slightly under
  // 270, not negative.
  const Case cases[] = {
      {{0, 1}, 0},
      {{1, 1}, 45},
      {{1, 0}, 90},
      {{0, -1}, 180},
      {{-1, 0}, 270},
      {{-1, 1}, 315},
      {{-1, -0.0001f}, 269.99f},
  };
  for (const Case& c : cases) {
    const float angle = CustomUtilities::ToAngle(c.v);
    EXPECT_NEAR(angle, c.expected, 0.01f) << c.v.x << "," << c.v.y;
    EXPECT_GE(angle, 0.0f);
    EXPECT_LT(angle, 360.0f);
  }
}

TEST(CustomUtilitiesTest, FromAngleToDirectionVectorUsesTheMathematicalConvention) {
  struct Case {
    float angle;
    engine::Vec2 expected;
  };
  // The vector (0, 1) belongs to 90 degrees here but to 0 in ToAngle, so the two functions are not
  // inverses.
  const Case cases[] = {
      {0, {1, 0}}, {90, {0, 1}}, {180, {-1, 0}}, {270, {0, -1}}, {45, {0.70711f, 0.70711f}}};
  for (const Case& c : cases) {
    const engine::Vec2 v = CustomUtilities::FromAngleToDirectionVector(c.angle);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.angle;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.angle;
  }
}

}  // namespace
}  // namespace game
