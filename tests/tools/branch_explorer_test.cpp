// The branch explorer on small chapters compiled with the pinned compiler: every choice played,
// what no path reaches named at its line, dead ends and errors with the choices that lead there,
// branches chosen by an earlier chapter's ends, equal states played once, the bound reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tools/explore/chapter_build.hpp"
#include "tools/explore/explorer.hpp"
#include "tools/explore/report.hpp"

namespace tools::explore {
namespace {

namespace fs = std::filesystem;

class BranchExplorer : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("parlowen-explore-test-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder / "chapters");
  }
  void TearDown() override { fs::remove_all(folder); }

  BuiltChapter Build(const std::string& name, const std::string& ink) {
    const fs::path source = folder / "chapters" / (name + ".ink");
    std::ofstream(source) << ink;
    return BuildChapter(source, folder);
  }

  fs::path folder;
};

// One knot no divert names, one that stops with DONE, one that runs out, one that ends.
constexpr const char* kForks = R"(VAR b_brave = false
$SetInPerson()$
Начало.
* [Смело] -> brave
* [Тихо] -> quiet
* [Никак] -> lost

=== brave ===
~ b_brave = true
Смелый путь.
-> END

=== quiet ===
Тихий путь.
-> DONE

=== lost ===
Путь в никуда.

=== forgotten ===
Сюда никто не придёт.
-> END
)";

TEST_F(BranchExplorer, WhatNoPathReachesIsNamedAtItsLine) {
  const auto chapter = Build("forks", kForks);
  const auto explored = ExploreChapter(chapter, {});
  EXPECT_EQ(explored.KnotsReached, (std::set<std::string>{"brave", "quiet", "lost"}));
  EXPECT_EQ(explored.Choices.size(), 3u);
  const auto lines = CountLines(chapter, explored);
  EXPECT_EQ(lines.Total, lines.Reached + 1);
  const std::string report = TextReport(chapter, explored);
  EXPECT_NE(report.find("chapters/forks.ink:20: knot forgotten is never reached"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("chapters/forks.ink:21: never reached: Сюда никто не придёт."),
            std::string::npos)
      << report;
}

TEST_F(BranchExplorer, DeadEndsAndErrorsCarryTheChoicesThatLeadThere) {
  const auto chapter = Build("forks", kForks);
  const auto explored = ExploreChapter(chapter, {});
  ASSERT_EQ(explored.DeadEnds.size(), 1u);
  EXPECT_EQ(explored.DeadEnds[0].Knot, "quiet");
  EXPECT_EQ(explored.DeadEnds[0].Choices, (std::vector<std::string>{"Тихо"}));
  ASSERT_EQ(explored.Errors.size(), 1u);
  EXPECT_EQ(explored.Errors[0].Knot, "lost");
  EXPECT_EQ(explored.Errors[0].Choices, (std::vector<std::string>{"Никак"}));
  EXPECT_NE(explored.Errors[0].Message.find("ran out of content"), std::string::npos);
  // Only the path that ends at END is an end, and it sees the variable it set.
  ASSERT_EQ(explored.Endings.count("END"), 1u);
  EXPECT_EQ(explored.Endings.at("END").at("b_brave"), (std::set<std::string>{"True"}));
  ASSERT_EQ(explored.Ends.size(), 1u);
}

TEST_F(BranchExplorer, TheEndsOfTheChapterBeforeChooseTheBranchesOfTheNext) {
  const auto first = Build("first", R"(VAR b_brave = false
$SetInPerson()$
* [Смело]
    ~ b_brave = true
* [Тихо]
- Дальше.
-> END
)");
  const auto second = Build("second", R"(VAR b_brave = false
$SetInPerson()$
{b_brave:
    Смелым везёт.
- else:
    Тихим тоже.
}
$SetEnding(ending_faces)$
)");
  const auto alone = ExploreChapter(second, {1, {}});
  EXPECT_EQ(CountLines(second, alone).Reached, 1u) << "on its own values, one branch";
  const auto ends = ExploreChapter(first, {}).Ends;
  EXPECT_EQ(ends.size(), 2u);
  const auto carried = ExploreChapter(second, {1, ends});
  const auto lines = CountLines(second, carried);
  EXPECT_EQ(lines.Reached, lines.Total);
  EXPECT_EQ(lines.Total, 2u);
  ASSERT_EQ(carried.Endings.count("ending_faces"), 1u);
  EXPECT_TRUE(carried.Ends.empty()) << "an ending opens no next chapter";
}

TEST_F(BranchExplorer, EqualStatesArePlayedOnceAndTheBoundIsReported) {
  // Three questions of two answers each: eight paths, but after each gather both answers stand
  // at the same place with the same story.
  const auto chapter = Build("weave", R"($SetInPerson()$
Вопрос один.
* [Да] Да.
* [Нет] Нет.
- Вопрос два.
* [Да] Да.
* [Нет] Нет.
- Вопрос три.
* [Да] Да.
* [Нет] Нет.
- Всё.
-> END
)");
  const auto explored = ExploreChapter(chapter, {});
  EXPECT_LT(explored.StatesPlayed, 15u) << "the full tree has 15 states";
  EXPECT_EQ(CountLines(chapter, explored).Reached, CountLines(chapter, explored).Total);
  EXPECT_EQ(explored.StatesLeft, 0u);

  const auto bounded = ExploreChapter(chapter, {}, 2);
  EXPECT_EQ(bounded.StatesPlayed, 2u);
  EXPECT_GT(bounded.StatesLeft, 0u);
  EXPECT_NE(TextReport(chapter, bounded).find("the limit of 2 states was reached"),
            std::string::npos);

  // Played depth first, a chapter the bound cuts short still has an end for the next chapter.
  const auto cut = ExploreChapter(chapter, {}, 4);
  EXPECT_GT(cut.StatesLeft, 0u);
  EXPECT_EQ(cut.Ends.size(), 1u);
}

TEST_F(BranchExplorer, TheGraphMarksKnotsNoPathReaches) {
  const auto chapter = Build("forks", kForks);
  const std::string dot = DotGraph(chapter, ExploreChapter(chapter, {}));
  EXPECT_NE(dot.find("\"k:forgotten\" [shape=box, style=\"rounded,dashed\""), std::string::npos)
      << dot;
  EXPECT_NE(dot.find("label=\"forgotten\\n(never reached)\""), std::string::npos);
  EXPECT_NE(dot.find("\"s:(dead end)\""), std::string::npos);
  EXPECT_NE(dot.find("label=\"Смело\""), std::string::npos);
}

TEST_F(BranchExplorer, AChapterThatDoesNotCompileIsAnErrorNotACrash) {
  EXPECT_THROW(Build("broken", "* [Выбор] -> nowhere\n"), ExploreError);
}

// The source lines written beside the sheets name each command as the coded script holds it, so
// that the game can name the .ink place of a command it cannot carry out.
TEST_F(BranchExplorer, TheSourceLinesNameEachCommandAtItsLines) {
  Build("commands", R"($SetInPerson()$
Раз.
$StartSound(main_theme, loop, 100)$
$SetSystem(relationships, Тая запомнит это.)$
$SetInPerson()$
-> END
)");
  std::ifstream in(folder / "Translation" / "commands" / "commands_source_lines.txt");
  std::stringstream places;
  places << in.rdbuf();
  const std::string text = places.str();
  EXPECT_NE(text.find("commands_0\tchapters/commands.ink:2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("$SetInPerson()$\tchapters/commands.ink:1 (also 5)\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("$StartSound(main_theme, loop, 100)$\tchapters/commands.ink:3\n"),
            std::string::npos);
  // A command with a text is named as the game reads it: with the text's code.
  EXPECT_NE(text.find("$SetSystem(relationships, commands_1)$\tchapters/commands.ink:4\n"),
            std::string::npos);
  // The explorer counts shown lines only, not the commands'.
  EXPECT_EQ(Build("commands", "$SetInPerson()$\nРаз.\n-> END\n").CodeLines.size(), 1u);
}

}  // namespace
}  // namespace tools::explore
