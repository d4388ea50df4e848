// Arithmetic as ink's original runtime does it: integer division truncates, floats are 32-bit and
// stay floats when whole, and print as the shortest text that reads back as the same float.
#include <gtest/gtest.h>

#include "ink/story.hpp"
#include "tests/ink/unit/story_fixture.hpp"

namespace ink {
namespace {

TEST(Arithmetic, FollowsTheOriginalRuntime) {
  Story story(test::ReadFixture("departures"));
  EXPECT_EQ(story.Continue(), "-3 -1 -2 0.8333333\n");
  EXPECT_EQ(story.Continue(), "1.5 0.5 0.75 0.5 3\n");
  EXPECT_EQ(story.GetVariable("half").Kind(), ValueKind::Float);
}

TEST(Arithmetic, FloatsPrintShortest) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {3.0f, "3"},      {0.1f, "0.1"},        {-2.5f, "-2.5"},        {1.0f / 3.0f, "0.33333334"},
      {1e20f, "1E+20"}, {1.5e-7f, "1.5E-07"}, {123456.7f, "123456.7"}};
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text);
}

TEST(Arithmetic, ValuesConvertAndCompare) {
  EXPECT_EQ(Value(2.9f).AsInt(), 2);
  EXPECT_EQ(Value(-2.9f).AsInt(), -2);
  EXPECT_EQ(Value(true).ToString(), "true");
  EXPECT_TRUE(Value(7) == Value(7));
  EXPECT_FALSE(Value(7) == Value(7.0f));
  InkList list;
  list.Items = {{"mood", "cross", 2}, {"mood", "calm", 1}};
  EXPECT_EQ(Value(list).ToString(), "calm, cross");
  EXPECT_TRUE(list.Contains("mood.calm"));
}

}  // namespace
}  // namespace ink
