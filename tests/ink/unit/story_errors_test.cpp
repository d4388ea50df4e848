// Faults in a story file or while playing it become StoryError, never a crash or a hang.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ink/story.hpp"
#include "tests/ink/unit/story_fixture.hpp"

namespace ink {
namespace {

TEST(StoryErrors, MalformedFilesAreRejectedWithAClearMessage) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  const Case cases[] = {
      {"", "empty"},
      {"{\"inkVersion\":21,\"root\":[", "parsed"},
      {"[1,2]", "object"},
      {"{\"root\":[null]}", "inkVersion"},
      {"{\"inkVersion\":18,\"root\":[null]}", "too old"},
      {"{\"inkVersion\":22,\"root\":[null]}", "newer"},
      {"{\"inkVersion\":21}", "root"},
      {"{\"inkVersion\":21,\"root\":[\"frobnicate\",null]}", "frobnicate"},
      {"{\"inkVersion\":21,\"root\":[{\"->\":5},null]}", "'->'"},
      {"{\"inkVersion\":21,\"root\":[null],\"listDefs\":{\"c\":{\"red\":\"x\"}}}", "red"},
  };
  for (const auto& c : cases) {
    try {
      Story story(c.json);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const StoryError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
          << c.json << ": " << e.what();
    }
  }
}

TEST(StoryErrors, ByteOrderMarkAndOlderFormatsLoad) {
  for (int version : {19, 20, 21}) {
    std::string json = "\xEF\xBB\xBF{\"inkVersion\":" + std::to_string(version) +
                       ",\"root\":[[\"^Hi\",\"\\n\",\"done\",null],\"done\",null],\"listDefs\":{}}";
    Story story(json);
    EXPECT_EQ(story.Continue(), "Hi\n");
  }
}

TEST(StoryErrors, DamagedStoriesNeverCrash) {
  const std::string original = test::ReadFixture("saving");
  ASSERT_FALSE(original.empty());
  std::mt19937 random(7);
  const char replacements[] = "[]{}\",:0a^.-";
  for (int round = 0; round < 300; ++round) {
    std::string damaged = original;
    for (int k = 0; k < 3; ++k) {
      size_t at = random() % damaged.size();
      damaged[at] = replacements[random() % (sizeof(replacements) - 1)];
    }
    try {
      Story story(damaged);
      story.SetSeed(round);
      for (int step = 0; step < 50 && (story.CanContinue() || !story.CurrentChoices().empty());
           ++step) {
        if (story.CanContinue()) {
          story.Continue();
        } else {
          story.ChooseChoiceIndex(step % static_cast<int>(story.CurrentChoices().size()));
        }
      }
    } catch (const StoryError&) {
    }
  }
}

TEST(StoryErrors, RuntimeFaultsNameWhereTheyHappened) {
  struct Case {
    const char* path;
    const char* mentions;
  };
  const Case cases[] = {
      {"bad_divert", "didn't contain a divert target"},
      {"no_end", "ran out of content"},
      {"loop_forever", "without finishing a line"},
      {"recurse", "deeper than 20000"},
  };
  for (const auto& c : cases) {
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
    // Tens of millions of steps before the guard trips: too slow without optimisation.
    if (std::string(c.path) == "loop_forever") continue;
#endif
    Story story(test::ReadFixture("faults"));
    story.ChoosePathString(c.path);
    try {
      story.ContinueMaximally();
      ADD_FAILURE() << c.path << " played without an error";
    } catch (const StoryError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
    EXPECT_FALSE(story.CanContinue());
  }
  Story story(test::ReadFixture("faults"));
  EXPECT_THROW(story.ChoosePathString("nowhere.at.all"), StoryError);
}

// Each ends with its error long before it could freeze the game or take its memory (the figures
// are in the fuzzing notes); before the runaway limits some ran for minutes or to gigabytes.
TEST(StoryErrors, RunawayContentEndsWithAnError) {
  struct Case {
    const char* path;
    const char* mentions;
  };
  const Case cases[] = {
      {"glued_text", "grew past 200000 pieces"},     // one item a lap, never a line end
      {"glued_spaces", "steps without finishing"},   // each lap looks back over the whole line
      {"endless_choices", "10000 choices offered"},  // one more pending choice a lap
      // past a finished line, each lap copying the whole string again
      {"growing_global", "more than 16 MB of text"},
      {"doubling_string", "longer than 1 MB"},
      {"long_text", "more than 16 MB of text"},
  };
  for (const auto& c : cases) {
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
    // The step limit takes tens of seconds to reach without optimisation.
    if (std::string(c.mentions).find("steps") != std::string::npos) continue;
#endif
    Story story(test::ReadFixture("runaway"));
    story.ChoosePathString(c.path);
    try {
      story.ContinueMaximally();
      ADD_FAILURE() << c.path << " played without an error";
    } catch (const StoryError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
          << c.path << ": " << e.what();
    }
    EXPECT_FALSE(story.CanContinue()) << c.path;
  }
}

TEST(StoryErrors, DamagedStateIsRejectedAndTheStoryPlaysOn) {
  Story story(test::ReadFixture("saving"));
  story.SetSeed(4);
  story.ContinueMaximally();
  const std::string good = story.StateToJson();
  const char* bad[] = {
      "",
      "{",
      "[]",
      "{\"inkSaveVersion\":10}",
      "{\"inkSaveVersion\":10,\"flows\":{\"DEFAULT_FLOW\":{\"callstack\":{\"threads\":[]}}}}",
      "{\"inkSaveVersion\":10,\"currentFlowName\":\"DEFAULT_FLOW\",\"flows\":{\"DEFAULT_FLOW\":"
      "{\"callstack\":{\"threads\":[{\"callstack\":[{\"cPath\":\"nowhere\",\"idx\":0}]}]}}}}"};
  for (const char* json : bad) EXPECT_THROW(story.LoadStateJson(json), StoryError) << json;
  EXPECT_EQ(story.StateToJson(), good);
  story.ChooseChoiceIndex(0);
  EXPECT_TRUE(story.CanContinue());
}

}  // namespace
}  // namespace ink
