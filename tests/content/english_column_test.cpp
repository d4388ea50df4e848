/*
 * Checks how a chapter's sheets get their English column from a text of Russian and English pairs.
 * The fixture writes three small sheets into a temporary folder; its tests run `FillEnglishColumn`
 * on them, then compare the report and the files read back. The malformed rows are tested without
 * the fixture, since `ReadEnglishTexts` takes its input as a string.
 */
#include "game/localization/tools/english_column.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
using namespace game::sheets;

class EnglishColumnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cells to fill come in two forms: the word "translation" in the chapter's own sheets and
    // an empty cell in the shared names. The tests expect both to be treated as untranslated.
    WriteTextFile(files.Localization(),
                  "Line Code\tRU\tENG\nch_0\tПривет.\ttranslation\n# ch.ink:2: "
                  "Пока\t{x}.\nch_1\tПока.\ttranslation\n");
    WriteTextFile(files.ChapterInfo(),
                  "ch\tЗаголовок\ttranslation\nch_description\tОписание\ttranslation\n");
    WriteTextFile(files.SharedNames(), "mirela\tМирела\t\ntaya\tТая\t\n");
  }
  void TearDown() override { fs::remove_all(folder); }

  // The random suffix keeps runs at the same time out of each other's folder. `folder` must stay
  // declared before `files`, because members are initialised in declaration order and `files` is
  // built from it.
  fs::path folder =
      fs::temp_directory_path() / ("parlowen-english-" + std::to_string(std::random_device{}()));
  ChapterFiles files{folder, "ch"};
  const std::map<std::string, std::string> names{{"Мирела", "Mirela"}, {"Тая", "Taya"}};
};

TEST_F(EnglishColumnTest, EverySheetGetsItsEnglishByTheRussianText) {
  const auto texts = ReadEnglishTexts(
      "# chapter ch\nПривет.\tHello.\n\nПока.\tBye.\nЗаголовок\tTitle\nОписание\tWhat "
      "happens\nСтарое.\tOld.\n",
      "ch.txt");
  const auto report = FillEnglishColumn(files, texts, names);
  EXPECT_TRUE(report.Untranslated.empty());
  // "Старое." has an English text but stands in no sheet, so it comes back as unused.
  EXPECT_EQ(report.Unused, std::vector<std::string>{"Старое."});
  // The translator's comment row (a source line, which may hold a tab) is left as it is.
  EXPECT_EQ(
      ReadTextFile(files.Localization()),
      "Line Code\tRU\tENG\nch_0\tПривет.\tHello.\n# ch.ink:2: Пока\t{x}.\nch_1\tПока.\tBye.\n");
  EXPECT_EQ(ReadTextFile(files.ChapterInfo()),
            "ch\tЗаголовок\tTitle\nch_description\tОписание\tWhat happens\n");
  EXPECT_EQ(ReadTextFile(files.SharedNames()), "mirela\tМирела\tMirela\ntaya\tТая\tTaya\n");
}

TEST_F(EnglishColumnTest, ATextWithoutEnglishKeepsThePlaceholderAndIsReported) {
  const auto report = FillEnglishColumn(files, {{"Привет.", "Hello."}}, {{"Мирела", "Mirela"}});
  // The order matters in this comparison: the localization sheet first, then the chapter info,
  // then the names. "Привет." and "Мирела" are absent because the call supplies their English.
  EXPECT_EQ(report.Untranslated,
            (std::vector<std::string>{"Пока.", "Заголовок", "Описание", "Тая"}));
  EXPECT_NE(ReadTextFile(files.Localization()).find("ch_1\tПока.\ttranslation\n"),
            std::string::npos);
}

TEST(EnglishTexts, MalformedRowsAreFaultsWithTheirLines) {
  struct Case {
    const char* text;
    const char* fault;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Привет.\n", "ch.txt:1: a row is \"Russian<TAB>English\", this one has 1 cells"},
           {"# note\nПривет.\tHello.\tmore\n",
            "ch.txt:2: a row is \"Russian<TAB>English\", this one has 3 cells"},
           {"Привет.\t \n", "ch.txt:1: a row needs both the Russian and the English text"},
           {"Привет.\tHello.\nПривет.\tHi.\n",
            "ch.txt:2: the Russian text is given twice: \"Привет.\""},
       }) {
    SCOPED_TRACE(c.text);
    try {
      ReadEnglishTexts(c.text, "ch.txt");
      // Reached only when nothing was thrown. It marks the case as failed but lets the loop go on
      // to the next one.
      ADD_FAILURE() << "accepted";
    } catch (const SheetToolError& error) {
      EXPECT_EQ(std::string(error.what()), c.fault);
    }
  }
}

}  // namespace
