// A saved state resumes exactly where it was taken, random numbers included.
#include <gtest/gtest.h>

#include <string>

#include "ink/story.hpp"
#include "tests/ink/unit/story_fixture.hpp"

namespace ink {
namespace {

// Plays one fixture with and without a save and load into a fresh Story before every choice, and
// compares transcripts and final states. Play drives both tests, taking choice 0 each time, so any
// difference comes from the reload or the seed.
std::string Play(Story& story, int choices, bool reload) {
  std::string transcript;
  for (int i = 0; i < choices; ++i) {
    transcript += story.ContinueMaximally();
    if (reload) {
      Story fresh(test::ReadFixture("saving"));
      fresh.LoadStateJson(story.StateToJson());
      story = std::move(fresh);
    }
    story.ChooseChoiceIndex(0);
  }
  return transcript + story.ContinueMaximally();
}

TEST(State, ReloadingBeforeEveryChoiceChangesNothing) {
  Story straight(test::ReadFixture("saving"));
  straight.SetSeed(11);
  Story reloaded(test::ReadFixture("saving"));
  reloaded.SetSeed(11);
  std::string expected = Play(straight, 6, false);
  EXPECT_EQ(Play(reloaded, 6, true), expected);
  // Guards against two runs that agree only because both stopped early.
  EXPECT_NE(expected.find("mood furious"), std::string::npos);
  EXPECT_EQ(reloaded.StateToJson(), straight.StateToJson());
}

TEST(State, SameSeedSameStoryDifferentSeedMayDiffer) {
  auto run = [](int seed) {
    Story story(test::ReadFixture("saving"));
    story.SetSeed(seed);
    return Play(story, 5, false);
  };
  EXPECT_EQ(run(3), run(3));
  bool anyDiffers = false;
  // One other seed may match seed 3 by chance, so up to six are tried.
  for (int seed = 4; seed < 10 && !anyDiffers; ++seed) anyDiffers = run(seed) != run(3);
  EXPECT_TRUE(anyDiffers);
}

}  // namespace
}  // namespace ink
