/*
 * Tests the lookup of interface texts by key in the selected language. SetUp replaces the shipped
 * record with a small one of varied entries: both languages, Russian alone, empty English, plain
 * text, a broken format and a value that is no text. The lookups depend on a language and a record
 * shared by the whole run, so TearDown restores both.
 */
#include "game/localization/interface_texts.hpp"

#include <gtest/gtest.h>

#include "engine/log/capture_sink.hpp"
#include "game/localization/localization_manager.hpp"
#include "tests/game/localization/shipped_interface_texts.hpp"

namespace game {
namespace {

class InterfaceTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InterfaceTexts::UseRecord(nlohmann::json::parse(R"({
      "both": {"ru": "Закрыть", "en": "Close"},
      "russianOnly": {"ru": "Мы в соцсетях"},
      "emptyEnglish": {"ru": "Главы", "en": ""},
      "plain": "Загрузка…",
      "chapter": {"ru": "Глава {0}", "en": "Chapter {0}"},
      "broken": {"ru": "Глава {", "en": "Chapter {"},
      "notText": 5
    })"));
  }
  void TearDown() override {
    LocalizationManager::SetSelectedLanguage(LanguageType::Ru);
    testing::UseShippedInterfaceTexts();
  }
};

TEST_F(InterfaceTextsTest, TheSelectedLanguageIsShownAndRussianStandsInForAMissingEnglish) {
  struct Case {
    const char* key;
    const char* russian;
    const char* english;
  };
  const Case cases[] = {
      {"both", "Закрыть", "Close"},
      {"russianOnly", "Мы в соцсетях", "Мы в соцсетях"},
      {"emptyEnglish", "Главы", "Главы"},
      {"plain", "Загрузка…", "Загрузка…"},
  };
  engine::ScopedLogCapture log;
  for (const Case& c : cases) EXPECT_EQ(InterfaceTexts::Get(c.key), c.russian) << c.key;
  LocalizationManager::SetSelectedLanguage(LanguageType::Eng);
  for (const Case& c : cases) EXPECT_EQ(InterfaceTexts::Get(c.key), c.english) << c.key;
  // Falling back to Russian is expected behaviour and logs no error.
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
}

TEST_F(InterfaceTextsTest, AMissingKeyShowsItselfAndIsReportedOnce) {
  engine::ScopedLogCapture log;
  EXPECT_EQ(InterfaceTexts::Get("nowhere"), "nowhere");
  EXPECT_EQ(InterfaceTexts::Get("nowhere"), "nowhere");
  EXPECT_EQ(InterfaceTexts::Get("notText"), "notText");
  // Three lookups give two errors: nowhere is reported once for its two calls, and notText once,
  // since a number counts as no text.
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "Interface Texts: there is no text with key: nowhere"));
}

TEST_F(InterfaceTextsTest, FormatsFillTheirPlaceAndABrokenOneIsShownAsWritten) {
  EXPECT_EQ(InterfaceTexts::Format("chapter", "3"), "Глава 3");
  LocalizationManager::SetSelectedLanguage(LanguageType::Eng);
  EXPECT_EQ(InterfaceTexts::Format("chapter", "3"), "Chapter 3");
  engine::ScopedLogCapture log;
  // The lone brace cannot be parsed as a format, so the argument is dropped and the raw text is
  // returned, with the key in the log.
  EXPECT_EQ(InterfaceTexts::Format("broken", "3"), "Chapter {");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "broken"));
}

}  // namespace
}  // namespace game
