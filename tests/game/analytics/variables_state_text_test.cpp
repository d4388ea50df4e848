/*
 * Checks how story variables become text: the name decides how a value is read, the value comes
 * out in one canonical form, and a list turns into name:value lines. A value that does not fit its
 * name gives a message holding both, untrimmed and unconverted.
 */
#include "game/analytics/variables_state_text.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(VariablesStateTextTest, NormalisesEachValueByItsName) {
  struct Case {
    const char* name;
    const char* value;
    const char* expected;
  };
  // 2147483648 is one above the largest 32-bit signed integer and is refused, while " +007 " loses
  // its spaces, sign and zeros.
  const Case cases[] = {
      {"c1_b_met", "true", "True"},
      {"c1_B_met", " FALSE ", "False"},
      {"c1_b_met", "1", "Something goes wrong with variable: (c1_b_met:1)"},
      {"c1_i_score", "12", "12"},
      {"c1_i_score", "-7", "-7"},
      {"c1_i_score", " +007 ", "7"},
      {"c1_i_score", "2147483648", "Something goes wrong with variable: (c1_i_score:2147483648)"},
      {"c1_i_score", "1.5", "Something goes wrong with variable: (c1_i_score:1.5)"},
      {"c1_mood", "", "Something goes wrong with variable: (c1_mood:)"},
      // Only the name decides: a boolean text under an integer name does not read.
      {"c1_i_flag", "True", "Something goes wrong with variable: (c1_i_flag:True)"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(std::string(testCase.name) + "=" + testCase.value);
    EXPECT_EQ(NormalisedVariableValue(testCase.name, testCase.value), testCase.expected);
  }
}

TEST(VariablesStateTextTest, OneLinePerVariableInListOrder) {
  EXPECT_EQ(VariablesStateText({}), "");
  // The newline only separates entries, so none follows the last one.
  EXPECT_EQ(VariablesStateText({StoryVariable("b_x", "true"), StoryVariable("i_y", "3")}),
            "b_x:True\ni_y:3");
}

}  // namespace
}  // namespace game
