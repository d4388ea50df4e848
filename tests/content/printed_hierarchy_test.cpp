/*
 * Checks the indented text that `PrintHierarchy` makes from a compiled story, and the functions
 * that take its lines apart again. One small story with many kinds of object is compared as a
 * whole text, so a change to the wording or indentation of the output shows up here.
 */
#include "ink/hierarchy/printed_hierarchy.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PrintedHierarchy, PrintsOneObjectALineWithNestedNamedContainers) {
  // The text opens with a UTF-8 byte order mark, which the printer has to accept before the JSON.
  const std::string compiled =
      "\xEF\xBB\xBF{\"inkVersion\":21,\"root\":[[\"^Мирела: "
      "\\\"Да\\\"\",\"\\n\",\"ev\",\"str\",\"^Выбор\",\"/str\",\"/ev\","
      "{\"*\":\"0.c-0\",\"flg\":20},{\"c-0\":[\"#\",\"^тег\",\"/"
      "#\",{\"->\":\"knot\"},{\"#f\":5}]}],\"done\","
      "{\"knot\":[1,2.5,true,{\"VAR?\":\"b_vip\"},\"+\",\"<>\",\"end\",{\"#n\":\"inner\"}],"
      "\"global decl\":[\"ev\",false,{\"VAR=\":\"b_vip\"},\"/ev\",\"end\",null]}],\"listDefs\":{}}";
  // Each level adds two spaces. Unnamed children are keyed by their index and named ones by their
  // name, after the indexed ones. "#f" and "#n" become part of the container's own line, as in
  // "flags 5" and "name inner", and the closing null of "global decl" prints nothing.
  const std::string expected =
      "inkVersion: 21\n"
      "root: container\n"
      "  0: container\n"
      "    0: \"Мирела: \\\"Да\\\"\"\n"
      "    1: newline\n"
      "    2: control ev\n"
      "    3: control str\n"
      "    4: \"Выбор\"\n"
      "    5: control /str\n"
      "    6: control /ev\n"
      "    7: choice -> 0.c-0 flags 20\n"
      "    c-0: container flags 5\n"
      "      0: control #\n"
      "      1: \"тег\"\n"
      "      2: control /#\n"
      "      3: divert -> knot\n"
      "  1: control done\n"
      "  knot: container name inner\n"
      "    0: int 1\n"
      "    1: float 2.5\n"
      "    2: bool true\n"
      "    3: get b_vip\n"
      "    4: native +\n"
      "    5: glue\n"
      "    6: control end\n"
      "  global decl: container\n"
      "    0: control ev\n"
      "    1: bool false\n"
      "    2: set global b_vip\n"
      "    3: control /ev\n"
      "    4: control end\n"
      "listDefs: lists 0\n";
  EXPECT_EQ(ink::PrintHierarchy(compiled), expected);
}

TEST(PrintedHierarchy, RefusesWhatIsNotACompiledStory) {
  EXPECT_THROW(ink::PrintHierarchy("{not json"), ink::HierarchyError);
  // This is valid JSON with a version but no root, so parsing alone is not enough to be accepted.
  EXPECT_THROW(ink::PrintHierarchy("{\"inkVersion\":21}"), ink::HierarchyError);
}

TEST(PrintedHierarchy, LinesComeApartIntoDepthKeyAndObject) {
  // Four spaces make depth 2. The quoted text contains ": " itself, so the key has to end at the
  // first separator.
  auto line = ink::ParsePrintedLine("    c-0: \"a: b\"");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Depth, 2);
  EXPECT_EQ(line->Key, "c-0");
  EXPECT_EQ(ink::PrintedText(*line), "a: b");
  auto command = ink::ParsePrintedLine("  3: control ev");
  ASSERT_TRUE(command);
  // Only quoted objects yield a text; a control command gives an empty result.
  EXPECT_FALSE(ink::PrintedText(*command));
  EXPECT_FALSE(ink::ParsePrintedLine("   odd indent: x"));
  EXPECT_FALSE(ink::ParsePrintedLine("no separator"));
}

}  // namespace
