/*
 * Checks a seeded random source reached through static calls: seeding with 1234 again must replay
 * the same twenty integers and the float drawn after them, and draws must keep to their bounds.
 */
#include "game/core/random_service.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

std::vector<int> Draws(int count) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(RandomService::Int(0, 1000));
  return draws;
}

TEST(RandomServiceTest, TheSameSeedRepeatsTheSameDraws) {
  RandomService::Seed(1234);
  const std::vector<int> first = Draws(20);
  const float unit = RandomService::Unit();
  RandomService::Seed(1234);
  EXPECT_EQ(Draws(20), first);
  EXPECT_EQ(RandomService::Unit(), unit);
  EXPECT_EQ(RandomService::CurrentSeed(), 1234u);
  RandomService::Seed(1235);
  EXPECT_NE(Draws(20), first);
}

TEST(RandomServiceTest, DrawsStayInTheirRanges) {
  RandomService::Seed(7);
  for (int i = 0; i < 500; ++i) {
    const int pick = RandomService::Int(2, 5);
    EXPECT_GE(pick, 2);
    EXPECT_LE(pick, 5);
    const float unit = RandomService::Unit();
    EXPECT_GE(unit, 0.0f);
    EXPECT_LT(unit, 1.0f);
  }
  // Both bounds of Int are inclusive, so an equal pair leaves one possible result.
  EXPECT_EQ(RandomService::Int(3, 3), 3);
}

}  // namespace
}  // namespace game
