/*
 * Feeds malformed and well-formed input to the table reader, the compiled script reader, the cell
 * text check and the hierarchy printer, and compares the refusals. The first three report a
 * refusal by throwing InputError, which Refusal turns into its message, so accepted and refused
 * input can be compared as plain strings. Script texts go through a scratch file because that
 * reader takes a path. The nesting test catches ink::HierarchyError itself, since Refusal lets
 * other exception types through.
 */
#include "game/localization/tools/strict_inputs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "ink/hierarchy/printed_hierarchy.hpp"

namespace {

namespace fs = std::filesystem;
using namespace game::sheets;

// The message a malformed input is refused with, or "" when it is accepted.
template <typename Read>
std::string Refusal(Read read) {
  try {
    read();
  } catch (const InputError& e) {
    return e.what();
  }
  return "";
}

TEST(StrictInputs, MalformedTablesAreRefusedAtTheirLine) {
  struct Case {
    const char* name;
    TableShape shape;
    std::string text;
    std::string refusal;  // "" when the table is accepted
  };
  const Case cases[] = {
      {"a names table", NamesTableShape(), "taya\tТая\nleva\tЛёва\n", ""},
      {"closing tabs and CRLF are the writer's", NamesTableShape(), "taya\tТая\t\r\n\nleva\tЛёва",
       ""},
      {"one column", NamesTableShape(), "taya\tТая\nleva\n",
       "names.txt:2: a row is code<TAB>name, this one has 1 column"},
      {"three columns", NamesTableShape(), "taya\tТая\tлишнее\n",
       "names.txt:1: a row is code<TAB>name, this one has 3 columns"},
      {"an empty code", NamesTableShape(), "taya\tТая\n\tЛёва\n",
       "names.txt:2: the code (column 1) is empty"},
      {"a code given twice", NamesTableShape(), "taya\tТая\n\nleva\tЛёва\ntaya\tТая\n",
       "names.txt:4: the code \"taya\" is given again (first on line 1)"},
      {"bad UTF-8", NamesTableShape(), "taya\tТая\nleva\t\xD0\n", "names.txt:2: is not UTF-8 text"},
      {"an overlong form is not UTF-8", NamesTableShape(), "a\t\xC0\xAF\n",
       "names.txt:1: is not UTF-8 text"},
      {"binary data", NamesTableShape(), std::string("taya\tТая\nx\ty\0z\n", 17),
       "names.txt:2: holds a NUL byte (a binary file?)"},
      {"a sheet with its header and notes", ChapterSheetShape(),
       "Line Code\tRU\tENG\n# chapters/c.ink:3: {a|b}\nc_0\tДа\ttranslation\n", ""},
      {"a sheet row with a fourth column", ChapterSheetShape(),
       "Line Code\tRU\tENG\nc_0\tДа\ttranslation\tлишнее\n",
       "names.txt:2: a row is code<TAB>Russian text<TAB>English text, this one has 4 columns"},
      {"the names files hold an English name in their third column", SharedNamesShape(),
       "taya\tТая\tTaya\n", ""},
      {"a names row with a fourth column", SharedNamesShape(), "taya\tТая\tTaya\tлишнее\n",
       "names.txt:1: a row is code<TAB>name<TAB>English name, this one has 4 columns"},
      {"all names: a name without its code yet", AllNamesShape(),
       "code \t ru \t eng\n\tЛёва\t\ntaya\tТая\t\n", ""},
      {"all names: a name twice", AllNamesShape(), "code \t ru \t eng\n\tЛёва\t\nleva\tЛёва\t\n",
       "names.txt:3: the name \"Лёва\" is given again (first on line 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first argument is the prefix of each expected message, for the sheet shapes too; the
    // text itself comes from the case.
    EXPECT_EQ(Refusal([&] { ReadTable("names.txt", c.text, c.shape); }), c.refusal);
  }
}

TEST(StrictInputs, CompiledScriptsAndCellTexts) {
  // The random suffix keeps test processes running at the same time out of each other's folder.
  const fs::path folder =
      fs::temp_directory_path() / ("parlowen-strict-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  // Each call overwrites the same s.json, so the expected messages can share one path prefix.
  auto script = [&](const std::string& text) {
    WriteTextFile(folder / "s.json", text);
    return Refusal([&] { ReadCompiledScript(folder / "s.json"); });
  };
  const std::string file = (folder / "s.json").string();
  EXPECT_EQ(script(R"({"inkVersion": 21, "root": [["done", null], "done", null]})"), "");
  EXPECT_EQ(script("[1, 2]"), file +
                                  ":1: the compiled script is not a compiled ink story (an object "
                                  "with a \"root\" container)");
  EXPECT_EQ(script(R"({"root": {}})"), file +
                                           ":1: the compiled script is not a compiled ink story "
                                           "(an object with a \"root\" container)");
  EXPECT_NE(script("{\n\"root\": [\n,]}").find(file + ":3: the compiled script is not JSON"),
            std::string::npos);
  // The object is 12 characters long, so a length of 13 takes in the NUL after it.
  EXPECT_EQ(script(std::string("{\"root\": []}\0", 13)),
            file + ":1: holds a NUL byte (a binary file?)");
  // rfind with position 0 can match only at the start, so 0 means the message begins with these
  // words.
  EXPECT_EQ(Refusal([] { ReadCompiledScript("/nonexistent/s.json"); }).rfind("cannot read", 0), 0u);
  fs::remove_all(folder);

  EXPECT_EQ(Refusal([] { CheckCellText("--title", "Город, который ждал"); }), "");
  EXPECT_EQ(Refusal([] { CheckCellText("--title", "Город\tи\nещё строка"); }),
            "--title holds a tab or a line break, which would break the sheet's rows");
}

TEST(StrictInputs, ADeeplyNestedStoryIsRefusedWithoutExhaustingTheStack) {
  const int depth = 50000;
  std::string nested = R"({"inkVersion": 21, "root": )";
  for (int i = 0; i < depth; ++i) nested += '[';
  // Each bracket is closed again, so the text is valid JSON and its depth is the only ground for
  // refusing it.
  for (int i = 0; i < depth; ++i) nested += ']';
  nested += "}";
  try {
    ink::PrintHierarchy(nested);
    // Reached only when nothing was thrown; without it an accepted story would pass the test
    // unnoticed.
    FAIL() << "a story nested 50 000 levels deep was printed";
  } catch (const ink::HierarchyError& e) {
    EXPECT_NE(std::string(e.what()).find("more than 1000 levels deep"), std::string::npos)
        << e.what();
  }
}

}  // namespace
