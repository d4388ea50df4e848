/*
 * Tests how line codes become shown text and how chapter resources are located.
 * PrepareTranslationFile takes a tab-separated chapter sheet and fetches the names sheet through
 * the installed loader, after which GetTextByCode finds chapter lines and names alike. Missing
 * codes give empty text and error messages that may add a place from the source-lines sheet.
 * Loader, sheets, language and data folder are shared static state, so the tests reset the loader,
 * language and folder they change.
 */
#include "game/localization/localization_manager.hpp"

#include <gtest/gtest.h>

#include <map>

#include "engine/log/capture_sink.hpp"
#include "game/localization/localization_path_manager.hpp"

namespace game {
namespace {

// Rows cover the odd shapes: spaces round a text, a missing English column, a code alone, tabs
// alone, an empty line and a fourth column. The word translation in the English column is a
// placeholder and must not be shown.
const char* const kChapterSheet =
    "Line Code\tRU\tENG\n"
    "chapter1_0\tПривет\ttranslation\n"
    "chapter1_1\t  Ну: да  \ttranslation\n"
    "chapter1_2\tБез английского\n"
    "chapter1_3\n"
    "chapter1_4\t\t\n"
    "\n"
    "chapter1_5\tтри\tthree\textra\n";

const char* const kNamesSheet = "mirela\tМирела\tMirela\nfriendChat\tДрузья\ttranslation\n";

class LocalizationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only two paths exist here; nullopt tells the manager that a resource is missing. The loader
    // has to be in place before the sheet is prepared below, because preparing reads the names
    // through it.
    LocalizationManager::SetResourceTextLoader(
        [](const std::string& path) -> std::optional<std::string> {
          if (path == "Translation/localization_names") return std::string(kNamesSheet);
          if (path == "Translation/chapter1/chapter1_source_lines") {
            // Each row gives a code, or a whole command line, then a tab and its place in the
            // script.
            return std::string(
                "chapter1_3\tchapters/chapter1.ink:7\nchapter1_7\tchapters/chapter1.ink:12\n"
                "$StartSound(main_thme, loop, 100)$\tchapters/chapter1.ink:20 (also 31)\n");
          }
          return std::nullopt;
        });
    LocalizationManager::PrepareTranslationFile(kChapterSheet);
  }
  void TearDown() override {
    LocalizationManager::SetResourceTextLoader(nullptr);
    LocalizationManager::SetSelectedLanguage(LanguageType::Ru);
  }
};

TEST_F(LocalizationManagerTest, AMissingCodeNamesItsInkPlaceWhenTheSheetsKnowIt) {
  engine::ScopedLogCapture log;
  EXPECT_EQ(LocalizationManager::GetTextByCode("chapter1_7"), "");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "There is no line with code : chapter1_7 (chapters/chapter1.ink:12)"));
  // chapter1_9 is in neither the chapter sheet nor the source lines, so the message ends at the
  // code, without a place in brackets.
  EXPECT_EQ(LocalizationManager::GetTextByCode("chapter1_9"), "");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "There is no line with code : chapter1_9"));
  EXPECT_FALSE(log->Contains("chapter1_9 ("));
}

TEST_F(LocalizationManagerTest, ACommandLineIsPlacedAsTheCodedScriptHoldsIt) {
  // Space and line break around the command are ignored, while the spaces inside it are part of
  // the key.
  EXPECT_EQ(LocalizationManager::SourcePlaceOf(" $StartSound(main_thme, loop, 100)$\n"),
            "chapters/chapter1.ink:20 (also 31)");
  EXPECT_EQ(LocalizationManager::SourcePlaceOf("chapter1_3"), "chapters/chapter1.ink:7");
  EXPECT_EQ(LocalizationManager::SourcePlaceOf("$SetInPerson()$"), "");
}

TEST_F(LocalizationManagerTest, APieceOfALineIsLookedUpInItsPlace) {
  engine::ScopedLogCapture log;
  // Each marked code is replaced where it stands and the text between the marks stays, so a
  // chapter line and a name can meet in one result.
  EXPECT_EQ(LocalizationManager::GetTextByCode("⟦chapter1_0⟧, 3 ⟦mirela⟧!"), "Привет, 3 Мирела!");
  EXPECT_EQ(LocalizationManager::GetTextByCode("⟦chapter1_0"), "");  // an open mark is no code
  // Both errors come from the unclosed piece, since one failed lookup logs two; the first lookup
  // logs none.
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
}

TEST_F(LocalizationManagerTest, LooksUpChapterAndNameCodes) {
  const std::map<std::string, std::string> cases = {
      {"chapter1_0", "Привет"},
      {"chapter1_1", "Ну: да"},           // the Russian text is trimmed
      {"chapter1_2", "Без английского"},  // no English column still loads
      {"chapter1_5", "три"},              // extra columns are ignored
      {"chapter1_0\n   ", "Привет"},      // line break and spaces after the code
      {"  chapter1_0", "Привет"},
      {"mirela", "Мирела"},
      {"friendChat", "Друзья"},
      {"Line Code", "RU"},  // the header row is an ordinary entry
  };
  engine::ScopedLogCapture log;
  for (const auto& [code, expected] : cases)
    EXPECT_EQ(LocalizationManager::GetTextByCode(code), expected) << code;
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
}

TEST_F(LocalizationManagerTest, CommandTextComesBackUnchangedWithoutLogging) {
  engine::ScopedLogCapture log;
  EXPECT_EQ(LocalizationManager::GetTextByCode("$SetBackground(park)$"), "$SetBackground(park)$");
  // Ending in a dollar sign is enough for a text to count as a command; this one has none in
  // front.
  EXPECT_EQ(LocalizationManager::GetTextByCode("x$"), "x$");
  EXPECT_TRUE(log->Entries().empty());
}

TEST_F(LocalizationManagerTest, MissingCodesLogBothErrorsAndGiveEmptyText) {
  // A code alone on its row, a row whose texts are only tabs, a code never written.
  for (const std::string code : {"chapter1_3", "chapter1_4", "nothing_here"}) {
    engine::ScopedLogCapture log;
    // The line break is trimmed before the lookup, so the messages quote the bare code.
    EXPECT_EQ(LocalizationManager::GetTextByCode(code + "\n"), "");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "Localization Manager: There is no line with code:" + code + ":"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "There is no line with code : " + code));
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
  }
}

TEST_F(LocalizationManagerTest, SecondChapterReplacesTheFirst) {
  LocalizationManager::PrepareTranslationFile(
      "Line Code\tRU\tENG\nchapter2_0\tВторая\ttranslation\n");
  engine::ScopedLogCapture log;
  EXPECT_EQ(LocalizationManager::GetTextByCode("chapter2_0"), "Вторая");
  // The names belong to no chapter, so they are still found after the switch.
  EXPECT_EQ(LocalizationManager::GetTextByCode("mirela"), "Мирела");
  EXPECT_EQ(LocalizationManager::GetTextByCode("chapter1_0"), "");
  EXPECT_TRUE(log->Contains("There is no line with code : chapter1_0"));
}

TEST_F(LocalizationManagerTest, MissingNamesSheetIsReportedAndChapterStillLoads) {
  LocalizationManager::SetResourceTextLoader([](const std::string&) { return std::nullopt; });
  engine::ScopedLogCapture log;
  // Prepared again because SetUp already loaded the names with a working loader.
  LocalizationManager::PrepareTranslationFile(kChapterSheet);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Translation/localization_names"));
  EXPECT_EQ(LocalizationManager::GetTextByCode("chapter1_0"), "Привет");
}

TEST_F(LocalizationManagerTest, EnglishIsShownWhereTheSheetsHaveItAndRussianStandsInElsewhere) {
  // Taken while the language is still Russian, as TearDown leaves it; only a real change moves the
  // revision, by one.
  const int revision = LocalizationManager::LanguageRevision();
  LocalizationManager::SetSelectedLanguage(LanguageType::Eng);
  EXPECT_EQ(LocalizationManager::LanguageRevision(), revision + 1);
  engine::ScopedLogCapture log;
  const std::map<std::string, std::string> cases = {
      {"chapter1_5", "three"},
      {"mirela", "Mirela"},
      {"chapter1_0", "Привет"},           // the placeholder is no English
      {"chapter1_2", "Без английского"},  // no English column at all
      {"⟦chapter1_5⟧ ⟦mirela⟧", "three Mirela"},
  };
  for (const auto& [code, text] : cases)
    EXPECT_EQ(LocalizationManager::GetTextByCode(code), text) << code;
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
  // A missing code is reported in English as in Russian.
  EXPECT_EQ(LocalizationManager::GetTextByCode("chapter1_9"), "");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "Localization Manager: There is no line with code:chapter1_9:"));

  // Chapter info rows follow the same rule: a real English cell is used and the placeholder falls
  // back to Russian.
  LocalizationManager::PrepareChapterInfoTranslationFile(
      {"chapter1\tГлава\tThe chapter\nchapter1_description\tОписание\ttranslation\n"});
  EXPECT_EQ(LocalizationManager::GetChapterInfoByCode("chapter1"), "The chapter");
  EXPECT_EQ(LocalizationManager::GetChapterInfoByCode("chapter1_description"), "Описание");

  LocalizationManager::SetSelectedLanguage(LanguageType::Eng);  // no change, no new revision
  EXPECT_EQ(LocalizationManager::LanguageRevision(), revision + 1);
  LocalizationManager::SetSelectedLanguage(LanguageType::Ru);
  // Both languages stay loaded, so switching back needs no new PrepareTranslationFile.
  EXPECT_EQ(LocalizationManager::GetTextByCode("chapter1_5"), "три");
}

TEST(LocalizationChapterInfo, LooksUpTitlesAndDescriptionsOfAllChapters) {
  // One text per chapter goes in, and the rows of both can then be looked up by code.
  LocalizationManager::PrepareChapterInfoTranslationFile(
      {"chapter1\tПервая глава\nchapter1_description\tОписание первой\n",
       "chapter2\tВторая глава\n"});
  engine::ScopedLogCapture log;
  EXPECT_EQ(LocalizationManager::GetChapterInfoByCode("chapter1"), "Первая глава");
  EXPECT_EQ(LocalizationManager::GetChapterInfoByCode("chapter1_description\n "),
            "Описание первой");
  EXPECT_EQ(LocalizationManager::GetChapterInfoByCode("chapter2"), "Вторая глава");
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);

  // Unlike GetTextByCode, a missing chapter info code gives nullopt instead of empty text, so a
  // caller can tell it from an empty entry.
  EXPECT_EQ(LocalizationManager::GetChapterInfoByCode("chapter3"), std::nullopt);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "Chapter Info Dictionary : There is no line with code : chapter3"));
}

TEST(LocalizationPaths, ResourcePathsOfAChapter) {
  namespace paths = LocalizationPathManager;
  EXPECT_EQ(paths::ResourcesPathToLocalizationNamesFile(), "Translation/localization_names");
  EXPECT_EQ(paths::ResourcesPathToLocalizationFile("chapter1"),
            "Translation/chapter1/chapter1_localization");
  EXPECT_EQ(paths::ResourcesPathToChapterInfoFile("chapter1"),
            "Translation/chapter1/chapter1_chapter_info");
  EXPECT_EQ(paths::ResourcesPathToStoryCodeFile("chapter1"), "Translation/chapter1/chapter1_code");
  EXPECT_EQ(paths::ResourcesPathToStoryVariablesFile("chapter1"),
            "Translation/chapter1/chapter1_variables");
  EXPECT_EQ(paths::ResourcesPathToNamesFile("chapter1"),
            "Translation/chapter1/CollectedData/chapter1_code_names");
  EXPECT_EQ(paths::ResourcesPathToAllNamesFile("chapter1"),
            "Translation/chapter1/CollectedData/chapter1_all_names");
  EXPECT_EQ(paths::ResourcesPathToNamesFromMethodsFile("chapter1"),
            "Translation/chapter1/CollectedData/chapter1_methods_names");
  // File paths are the data folder, then the resources folder, the resource path and the ending
  // .txt; the resource paths above have neither folder nor ending.
  paths::SetDataFolder("data");
  EXPECT_EQ(paths::GetPathToLocalizationFile("chapter1"),
            "data/Parlowen/Resources/Translation/chapter1/chapter1_localization.txt");
  EXPECT_EQ(paths::GetPathToCollectedNamesFile("chapter1"),
            "data/Parlowen/Resources/Translation/chapter1/CollectedData/chapter1_all_names.txt");
  EXPECT_EQ(paths::GetPathToLocalizationNamesFile(),
            "data/Parlowen/Resources/Translation/localization_names.txt");
  // The folder is shared by the whole namespace, so "data" must not be left behind for tests that
  // run later.
  paths::SetDataFolder(".");
}

}  // namespace
}  // namespace game
