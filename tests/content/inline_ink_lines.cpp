// Inline ink through the sheets: a chapter holding every construct the compiler accepts
// (data/inline/inline_chapter.ink, one knot a case) is built by the content build's own steps,
// its coded script is played on our runtime and every line and choice goes through the game's
// parser and lookup; the result must be what ink prints for the uncoded chapter, seed for seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/capture_sink.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/story/story_lines_parser.hpp"
#include "ink/story.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path kBuilt = PARLOWEN_INLINE_CHAPTER_DIR;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Trim(std::string s) {
  s.erase(0, s.find_first_not_of(" \n"));
  s.erase(s.find_last_not_of(" \n") + 1);
  return s;
}

// What the player is shown: a speaker's name (empty for narration) and a text, or a choice.
struct Shown {
  std::string Speaker;
  std::string Text;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
  return out << (shown.Speaker.empty() ? "" : shown.Speaker + ": ") << shown.Text;
}

// Plays one knot, taking choice `pick` (or the last one) at every choice point; each line and
// choice text is turned into what is shown by `show`.
template <typename Line, typename Choice>
std::vector<Shown> Play(const std::string& compiled, const std::string& knot, int pick,
                        Line showLine, Choice showChoice) {
  ink::Story story(compiled);
  story.SetSeed(7);
  story.ChoosePathString(knot);
  std::vector<Shown> shown;
  for (int points = 0; points < 10; ++points) {
    while (story.CanContinue()) {
      std::string line = Trim(story.Continue());
      if (!line.empty()) shown.push_back(showLine(line));
    }
    const auto& choices = story.CurrentChoices();
    if (choices.empty()) break;
    for (const auto& choice : choices) shown.push_back({"choice", showChoice(choice.Text)});
    story.ChooseChoiceIndex(std::min(pick, static_cast<int>(choices.size()) - 1));
  }
  return shown;
}

// What ink prints for the Russian chapter, read as the author meant it: "Имя: текст" with a name
// of the names table is a speaker's line, anything else narration.
Shown AsAuthored(const std::string& line) {
  for (const char* name : {"Тая", "Мирела"}) {
    const std::string prefix = std::string(name) + ":";
    if (line.rfind(prefix, 0) == 0) return {name, Trim(line.substr(prefix.size()))};
  }
  return {"", line};
}

// The coded line through the game: the line parser, then the speaker's name by its code.
Shown AsTheGameShowsIt(const std::string& line) {
  auto parsed = game::StoryLinesParser::ParseToStoryLine(line);
  if (!parsed) return {"", "(nothing shown for «" + line + "»)"};
  std::string speaker = parsed->MemberName.empty()
                            ? ""
                            : game::LocalizationManager::GetTextByCode(parsed->MemberName);
  return {speaker, Trim(parsed->MessageText)};
}

class InlineInk : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path translation = kBuilt / "Translation";
    original = Read(kBuilt / "inline_chapter.json");
    coded = Read(translation / "inline_chapter" / "inline_chapter_code.json");
    sheet = Read(translation / "inline_chapter" / "inline_chapter_localization.txt");
    const std::string names = Read(translation / "localization_names.txt");
    ASSERT_FALSE(original.empty());
    ASSERT_FALSE(coded.empty());
    game::LocalizationManager::SetResourceTextLoader([names](const std::string&) { return names; });
    game::LocalizationManager::PrepareTranslationFile(sheet);
    game::StoryLinesParser::ResetBlocks();
  }
  void TearDown() override { game::LocalizationManager::SetResourceTextLoader({}); }

  std::string original, coded, sheet;
};

TEST_F(InlineInk, EveryConstructShowsTheTextInkPrints) {
  struct Case {
    const char* knot;
    int choices;  // ways through the knot's choices
  };
  const Case cases[] = {
      {"plain", 1},    {"conditional", 1}, {"printed_value", 1},      {"sequences", 1},
      {"repeated", 1}, {"brackets", 4},    {"conditional_choice", 3}, {"glue", 1},
      {"tags", 1},     {"blocks", 1},      {"repeated_piece", 1},     {"string_values", 1},
  };
  engine::ScopedLogCapture log;
  for (const auto& c : cases) {
    for (int pick = 0; pick < c.choices; ++pick) {
      SCOPED_TRACE(std::string(c.knot) + ", choice " + std::to_string(pick));
      auto expected =
          Play(original, c.knot, pick, AsAuthored, [](const std::string& text) { return text; });
      auto actual = Play(coded, c.knot, pick, AsTheGameShowsIt, [](const std::string& text) {
        return game::StoryLinesParser::ParseChoice(text).ChoiceText;
      });
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(actual, expected);
    }
  }
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u)
      << (log->Entries().empty() ? "" : log->Entries().front().Text);
}

TEST_F(InlineInk, TranslatorsSeeEachPieceUnderItsSourceLine) {
  EXPECT_NE(sheet.find("# inline/inline_chapter.ink:13: Ты {b_walked: пришла|приехала} вовремя.\n"),
            std::string::npos)
      << sheet;
  // A line that is a text by itself keeps a bare code and needs no note.
  EXPECT_EQ(sheet.find("Простая строка"), sheet.find("inline_chapter_0\tПростая строка") + 17)
      << sheet;
  EXPECT_EQ(sheet.find("# inline/inline_chapter.ink:8:"), std::string::npos);
}

TEST_F(InlineInk, EveryCodeNamesItsSourceLine) {
  const std::string places =
      Read(kBuilt / "Translation" / "inline_chapter" / "inline_chapter_source_lines.txt");
  EXPECT_EQ(places.rfind("inline_chapter_0\tinline/inline_chapter.ink:8\n", 0), 0u) << places;
  EXPECT_NE(places.find("\tinline/inline_chapter.ink:13\n"), std::string::npos) << places;
}

}  // namespace
