/*
 * Checks the parser that turns a script's text into a list of steps, each with its kind, its
 * values and the line it came from. A bad line or a file that cannot be loaded must raise
 * ScriptError, with a message that leads the writer to the mistake.
 */
#include "app/parlowen/script.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace parlowen {
namespace {

// Two numbers after tap make a point, while other words make a node path, blanks included.
// Indentation and a trailing carriage return are ignored.
TEST(Script, ReadsEveryKindOfStep) {
  const auto steps = ParseScript(
      "# warm up\n"
      "frames 10\n"
      "\n"
      "seconds 1.5\n"
      "tap Main Menu Panel/Play Button\n"
      "tap 540 960.5\n"
      "away 3600\n"
      "screenshot out/menu.png\n"
      "  quit  \r\n"
      "key tab\n"
      "key 3\n"
      "drag 900 800 180.5 820\n"
      "screenshot out/small cards.png 540x960\n"
      "key escape\n");
  // Fourteen lines give twelve steps, because the comment and the blank line make none.
  ASSERT_EQ(steps.size(), 12u);
  EXPECT_EQ(steps[0].Type, ScriptStep::Kind::Frames);
  EXPECT_EQ(steps[0].Count, 10);
  EXPECT_EQ(steps[0].Line, 2);
  EXPECT_EQ(steps[1].Type, ScriptStep::Kind::Seconds);
  EXPECT_DOUBLE_EQ(steps[1].Seconds, 1.5);
  EXPECT_EQ(steps[2].Type, ScriptStep::Kind::TapNode);
  EXPECT_EQ(steps[2].Text, "Main Menu Panel/Play Button");
  EXPECT_EQ(steps[3].Type, ScriptStep::Kind::TapPoint);
  EXPECT_FLOAT_EQ(steps[3].X, 540.0f);
  EXPECT_FLOAT_EQ(steps[3].Y, 960.5f);
  EXPECT_EQ(steps[4].Type, ScriptStep::Kind::Away);
  EXPECT_DOUBLE_EQ(steps[4].Seconds, 3600.0);
  EXPECT_EQ(steps[5].Type, ScriptStep::Kind::Screenshot);
  EXPECT_EQ(steps[5].Text, "out/menu.png");
  EXPECT_EQ(steps[6].Type, ScriptStep::Kind::Quit);
  EXPECT_EQ(steps[6].Line, 9);
  EXPECT_EQ(steps[7].Type, ScriptStep::Kind::Key);
  EXPECT_EQ(steps[7].Pressed, engine::Key::Tab);
  EXPECT_EQ(steps[8].Pressed, engine::Key::Digit3);
  EXPECT_EQ(steps[9].Type, ScriptStep::Kind::Drag);
  EXPECT_FLOAT_EQ(steps[9].X, 900.0f);
  EXPECT_FLOAT_EQ(steps[9].Y, 800.0f);
  EXPECT_FLOAT_EQ(steps[9].ToX, 180.5f);
  EXPECT_FLOAT_EQ(steps[9].ToY, 820.0f);
  // A file name may hold blanks; the size is the last word, and without one the canvas is drawn.
  EXPECT_EQ(steps[10].Text, "out/small cards.png");
  EXPECT_EQ(steps[10].Width, 540);
  EXPECT_EQ(steps[10].Height, 960);
  // A width of 0 means that no size was given, which is why a written size must start at 1.
  EXPECT_EQ(steps[5].Width, 0);
  EXPECT_EQ(steps[11].Pressed, engine::Key::Escape);
}

TEST(Script, BadLinesNameTheLineAndWhy) {
  struct Case {
    const char* Text;
    const char* Expected;
  };
  // Each row expects only part of the message, so the rest of the wording can change freely. A
  // last word shaped like a size but out of range is refused, not taken as part of the file name.
  const Case cases[] = {
      {"frames 1\njump 3\n", "demo.txt line 2: unknown step"},
      {"frames -1", "line 1: \"frames\" wants a whole number"},
      {"frames 2.5", "line 1: \"frames\" wants a whole number"},
      {"frames", "line 1: \"frames\" wants"},
      {"seconds soon", "line 1: \"seconds\" wants a number of seconds"},
      {"away -5", "line 1: \"away\" wants a number of seconds"},
      {"seconds nan", "line 1: \"seconds\" wants"},
      {"tap", "line 1: \"tap\" wants a node name"},
      {"screenshot", "line 1: \"screenshot\" wants a file name"},
      {"screenshot shot.png 0x960", "line 1: \"screenshot\" wants a size of 1 to 8192"},
      {"screenshot shot.png 540x99999", "line 1: \"screenshot\" wants a size"},
      {"drag 10 20 30", "line 1: \"drag\" wants four canvas coordinates"},
      {"drag 10 20 30 40 50", "line 1: \"drag\" wants four"},
      {"drag left", "line 1: \"drag\" wants four"},
      {"key f11", "line 1: \"key\" wants space, return"},
      {"key 0", "line 1: \"key\" wants"},
      {"\n\nquit now", "line 3: \"quit\" takes nothing"},
  };
  for (const auto& c : cases) {
    try {
      ParseScript(c.Text, "demo.txt");
      // Reached only if nothing was thrown. The failure does not stop the loop, so the remaining
      // rows are still tried.
      ADD_FAILURE() << "no error for " << c.Text;
    } catch (const ScriptError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(c.Expected)) << c.Text;
    }
  }
}

// A missing file raises the same type as a bad line, so one catch covers both.
TEST(Script, MissingFileIsAClearError) {
  EXPECT_THROW(LoadScript("/nonexistent/steps.txt"), ScriptError);
}

}  // namespace
}  // namespace parlowen
