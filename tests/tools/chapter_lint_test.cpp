/*
 * Checks the chapter linter on two levels: single chapters handed to LintChapter as strings, and
 * content folders that LintContent and ReadContentRecords read from disk. The string tests share
 * the small campaign built by Records() and compare findings as text, so position and wording are
 * both pinned. The folder tests write a throwaway tree under the temp folder, compare what the
 * linter makes of it, and remove it. One test also runs over the shipped chapters, to hold FactsOf
 * and LintChapter to the same answers.
 */
#include "tools/lint/chapter_lint.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace tools::lint;

// Adding or renaming an entry here changes messages expected further down, since they print the
// known names: a third face for mirela's casual would lengthen "(known: neutral, smile)". Лёва and
// Гоша must stay out of NameCodes, because cases below need names it does not have.
ContentRecords Records() {
  ContentRecords records;
  records.Characters = {
      {"mirela", "Мирела", {{"casual", {"neutral", "smile"}}, {"vipoutfit", {"neutral"}}}},
      {"taya", "Тая", {{"apron", {"neutral", "sad"}}}}};
  records.Slots = {"1", "2", "3"};
  records.Backgrounds = {"bg_cafe", "bg_station"};
  records.ChatPictures = {"cup_photo"};
  records.Routes = {"walk_to_bridge"};
  records.Cutscenes = {"cut_night_tram"};
  records.Endings = {"ending_faces"};
  records.Sounds = {"main_theme", "tap"};
  records.NameCodes = {{"Мирела", "mirela"}, {"Тая", "taya"}};
  records.Codes = {"mirela", "taya"};
  return records;
}

std::vector<Finding> Lint(const std::string& body) {
  std::vector<Finding> findings;
  LintChapter("c.ink", "$SetInPerson()$\n" + body, Records(), findings);
  return findings;
}

std::string Placed(const Finding& f) {
  return std::to_string(f.Line) + ":" + std::to_string(f.Column) + ": " + f.Message;
}

TEST(ChapterLint, EveryMistakeIsPlacedAtItsLineAndColumn) {
  struct Case {
    const char* name;
    std::string body;      // after the first line, $SetInPerson()$
    std::string expected;  // "line:col: message" of the one finding, or "" for none
  };
  // Columns count from 1, and a wrong argument is placed at its first letter, past the space after
  // the comma: in $SetCharacter(mirela, 2, left, casual, , smiling)$ the argument mirela starts at
  // column 15 and smiling at 42. A mistake of the whole command, such as a wrong parameter count,
  // is placed at its opening $ instead. Each faulty body holds exactly one mistake, as the loop
  // accepts no second finding.
  const Case cases[] = {
      {"a clean scene",
       "$SetBackground(bg_cafe)$\n$SetCharacter(mirela, 2, left, casual, , smile)$\nМирела: "
       "Привет.\n"
       "Тая: {~Да|Нет}, {b_x: конечно|нет}.\n* [Ответ] Тая: Ладно.\n* [$SetChoice(abonament_vip, "
       "Платье)$]\n",
       ""},
      {"a misspelt command", "$SetBackgrund(bg_cafe)$\n",
       "2:1: there is no command \"SetBackgrund\"; did you mean \"SetBackground\"?"},
      {"a wrong face", "$SetCharacter(mirela, 2, left, casual, , smiling)$\n",
       "2:42: SetCharacter: there is no face of mirela's casual named \"smiling\" (known: neutral, "
       "smile)"},
      {"an outfit of another character", "$SetCharacter(taya, 1, right, casual, , sad)$\n",
       "2:31: SetCharacter: there is no outfit of taya named \"casual\" (known: apron)"},
      {"too few parameters", "$SetCharacter(mirela, 2, left, casual)$\n",
       "2:1: SetCharacter takes 6 parameters (character, slot, facing, outfit, silhouette, face), "
       "this one gives 4"},
      {"a misspelt music track", "$StartSound(main_them, loop, 100)$\n",
       "2:13: StartSound: there is no music track or sound \"main_them\"; did you mean "
       "\"main_theme\"? (known: main_theme, tap)"},
      {"a misspelt route", "$SetWalkTimer(walk_to_brige, 20)$\n",
       "2:15: SetWalkTimer: there is no route \"walk_to_brige\"; did you mean \"walk_to_bridge\"? "
       "(known: walk_to_bridge)"},
      {"seconds that are not a number", "$SetBlogTimer(soon)$\n",
       "2:15: SetBlogTimer: \"soon\" is not a number of seconds"},
      {"a misspelt ending", "$SetEnding(ending_fuces)$\n",
       "2:12: SetEnding: there is no ending \"ending_fuces\"; did you mean \"ending_faces\"? "
       "(known: ending_faces)"},
      {"a misspelt banner kind", "$SetSystem(relationship, Тая рада.)$\n",
       "2:12: SetSystem: \"relationship\" is not one of relationships, warnings, messenger, "
       "announcements: the banner would have no title"},
      {"a misspelt special choice", "* [$SetChoice(abonament_vipp, Платье)$]\n",
       "2:15: SetChoice: \"abonament_vipp\" is not one of abonament_taxi, abonament_vip, "
       "abonament_blog: the choice would be an ordinary one"},
      {"a special choice outside a choice", "$SetChoice(abonament_vip, Платье)$\n",
       "2:1: SetChoice is a choice's whole text: write it as * [$SetChoice(kind, text)$]"},
      {"a misspelt chat", "$SetChat(mirelaChat.tya)$\n",
       "2:10: the chat \"mirelaChat.tya\" has no title: names.txt has no code \"tya\"; did you "
       "mean \"mirelaChat.taya\"?"},
      {"a speaker missing from names.txt", "Лёва: Привет.\n",
       "2:1: the speaker \"Лёва\" is not in names.txt (add a row code<TAB>Лёва)"},
      {"narration with a colon", "Часы показывали: без четверти пять.\n",
       "2:1: this line's \":\" would be read as a speaker's: \"Часы показывали\" would become the "
       "speaker and be cut from the text; rephrase without \":\""},
      {"a chat member missing from names.txt",
       "$SendMessages(mirelaChat.taya, Тая: Ты где?\nГоша: Я тут.\n)$\n",
       "3:1: the chat member \"Гоша\" is not in names.txt"},
      {"a block closed with \")\"", "$SendComments(@anna: Класс!\n@bob: Да\n)\n$SetInPerson()$\n",
       "4:1: the SendComments block of line 2 is closed with \")\": write \")$\" (the game would "
       "read on to the next \")$\")"},
      {"a block whose closing line is left out",
       "$SendComments(@anna: Класс!\n@bob: Да\n$SetBlogTimer(30)$\n",
       "2:1: the SendComments block opened here has no closing \")$\" line before the command on "
       "line 4, which the game would take as its end"},
      {"a block left open at the end", "$SendMessages(mirelaChat.taya, Тая: Ты где?\nТая: Ау\n",
       "2:1: the SendMessages block opened here is never closed: add a line \")$\" after its last "
       "line"},
      {"inline logic chooses the arguments",
       "$SetCharacter(mirela, 2, left, {b_vip: vipoutfit|casual}, , neutral)$\n", ""},
      {"branches of a multi-line conditional", "{b_x:\n- else:\n  Мирела: Да.\n}\n", ""},
      {"comments and tags are not read", "// Часы: пять\nТекст. # note: x\n/* Лёва: нет */\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto findings = Lint(c.body);
    if (c.expected.empty()) {
      // The message after << is evaluated only when the check fails, so front() is not called on
      // an empty list.
      EXPECT_TRUE(findings.empty()) << Placed(findings.front());
      continue;
    }
    // A failure here can also mean no finding, so the list is tested before back() is read. ASSERT
    // leaves the test at once, which keeps findings[0] below from reading an empty list; the
    // remaining cases then do not run.
    ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "no finding" : Placed(findings.back()));
    EXPECT_EQ(Placed(findings[0]), c.expected);
    EXPECT_EQ(findings[0].File, "c.ink");
  }
}

// Calls LintChapter directly, because the line that Lint() puts first would set the mode and hide
// the error.
TEST(ChapterLint, ALineShownBeforeAnyStoryModeIsAnError) {
  struct Case {
    const char* name;
    std::string source;    // the whole chapter
    std::string expected;  // "line:col" of the one finding, or "" for none
  };
  // A function's lines are shown where it is called, after the mode is set.
  const std::string function =
      "=== function mood(n) ===\n{\n  - n > 2:\n    ~ return \"рада\"\n  - n > 0:\n"
      "    Тая: Ну ладно.\n    ~ return \"спокойна\"\n  - else:\n    ~ return \"грустна\"\n}\n";
  const Case cases[] = {
      {"a knot's line before the mode",
       "VAR b_x = false\n-> start\n=== start ===\nПривет.\n$SetInPerson()$\n", "4:1"},
      {"a function with a multi-line conditional before the first knot",
       "VAR i_taya = 0\n-> start\n" + function +
           "=== start ===\n$SetInPerson()$\nТая {mood(i_taya)}.\n",
       ""},
      {"a knot after a function still needs the mode",
       "-> start\n" + function + "=== start ===\nТая {mood(1)}.\n$SetInPerson()$\n", "13:1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Finding> findings;
    LintChapter("c.ink", c.source, Records(), findings);
    if (c.expected.empty()) {
      EXPECT_TRUE(findings.empty()) << Placed(findings.front());
      continue;
    }
    ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "no finding" : Placed(findings.back()));
    // rfind with position 0 matches only at the start of the string, so this is a prefix test: the
    // position and the opening words are fixed, while the rest of the message may be reworded.
    EXPECT_EQ(
        Placed(findings[0])
            .rfind(c.expected + ": this line is shown before any command sets the story mode", 0),
        0u)
        << Placed(findings[0]);
  }
}

TEST(ChapterLint, OutputAsCompilersPrintItAndAsJson) {
  const Finding finding{"content/chapters/c.ink", 12, 3, Severity::Warning,
                        "no path reaches this chapter"};
  EXPECT_EQ(FormatFinding(finding),
            "content/chapters/c.ink:12:3: warning: no path reaches this chapter");
  // Compared byte for byte, which fixes the key order, the two-space indent and the lack of a
  // final newline. A plain nlohmann::json object would sort its keys and put column first.
  EXPECT_EQ(
      FindingsJson({finding}),
      "[\n  {\n    \"file\": \"content/chapters/c.ink\",\n    \"line\": 12,\n    \"column\": 3,\n"
      "    \"severity\": \"warning\",\n    \"message\": \"no path reaches this chapter\"\n  }\n]");
}

// A campaign of three chapters: the second drops a carried variable, the third follows an ending.
TEST(ContentLint, CarriedVariablesAndChaptersNoPathReaches) {
  // The random suffix keeps overlapping runs, or a tree left by an aborted one, from sharing a
  // folder.
  const fs::path content =
      fs::temp_directory_path() / ("parlowen-lint-" + std::to_string(std::random_device{}()));
  auto write = [&](const fs::path& relative, const std::string& text) {
    // An ofstream creates no folders, so the parents come first. The stream is a temporary that
    // closes at the end of its statement, so the text is written out before the linter reads it.
    fs::create_directories((content / relative).parent_path());
    std::ofstream(content / relative) << text;
  };
  write("chapters/chapters.cmake", "set(PARLOWEN_CHAPTERS one two three)\n");
  // The next chapter leaves out local just as it leaves out i_taya, yet a finding is expected for
  // i_taya alone: a name such as local does not count as carried.
  write("chapters/one.ink",
        "VAR i_taya = 0\nVAR b_vip = false\nVAR local = 1\n$SetInPerson()$\nТекст.\n");
  write("chapters/two.ink", "VAR b_vip = false\n$SetInPerson()$\n$SetEnding(ending_faces)$\n");
  // i_taya is missing here too, but no finding is expected for it, since the chapter directly
  // before this one does not declare it either.
  write("chapters/three.ink", "VAR b_vip = false\n$SetInPerson()$\nПосле.\n");
  for (const char* chapter : {"one", "two", "three"})
    write(std::string("Resources/Chapters/") + chapter + ".json", "{}");
  write("Resources/Endings/Endings Container.json",
        R"({"endingsList": [{"endingId": "ending_faces"}]})");
  write("names.txt", "taya\tТая\n");
  auto placed = [&](const std::vector<std::string>& only) {
    std::vector<std::string> found;
    for (const auto& finding : LintContent(content, {}, only)) {
      // The match is case-sensitive, so a finding under Resources/Chapters or at names.txt is
      // passed over, while those at the .ink files and chapters.cmake are kept.
      if (finding.File.find("chapters") != std::string::npos)
        found.push_back(FormatFinding(finding));
    }
    return found;
  };
  const std::string two = (content / "chapters" / "two.ink").generic_string();
  const std::string three = (content / "chapters" / "three.ink").generic_string();
  const std::string dropped = two + ":1:1: error: the story variable i_taya (" +
                              (content / "chapters" / "one.ink").generic_string() +
                              ":1) is carried from the chapter before but not declared here, so "
                              "its value is dropped: add VAR i_taya = ...";
  const std::string unreached = three + ":1:1: warning: no path reaches this chapter: " + two +
                                ":3 ends the game with SetEnding, and an ending opens no next "
                                "chapter (move the ending to the last chapter)";
  // Vectors are compared in order, so the finding of two.ink has to come before that of three.ink.
  EXPECT_EQ(placed({}), (std::vector<std::string>{dropped, unreached}));
  // One chapter checked alone still sees what the chapters before it carry and end.
  EXPECT_EQ(placed({"one"}), std::vector<std::string>{});
  EXPECT_EQ(placed({"two"}), std::vector<std::string>{dropped});
  EXPECT_EQ(placed({"three"}), std::vector<std::string>{unreached});
  EXPECT_EQ(placed({"four"}),
            std::vector<std::string>{(content / "chapters" / "chapters.cmake").generic_string() +
                                     ":0:0: error: there is no chapter four in the campaign"});
  // Reached even after a mismatch, since the EXPECT checks above record a failure and go on.
  fs::remove_all(content);
}

// A chapter not checked is read for its facts alone; they must be the ones its check finds.
TEST(ContentLint, FactsReadAloneAreTheFactsTheCheckFinds) {
  const fs::path chapters = fs::path(PARLOWEN_AUTHORING_MD).parent_path() / "chapters";
  const std::string commented =
      "VAR b_a = true // VAR b_b = 1\n/* VAR b_c = 2\n$SetEnding(ending_faces)$ "
      "*/\n$SetInPerson()$\n"
      "Текст.\n$SetEnding(ending_faces)$\nVAR i_d = 3\n";
  std::vector<std::string> sources = {commented};
  for (const auto& entry : fs::directory_iterator(chapters)) {
    if (entry.path().extension() != ".ink") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    sources.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // One source is the string above, so without a second one no shipped chapter was found and the
  // loop would prove little.
  ASSERT_GT(sources.size(), 1u);
  for (const std::string& source : sources) {
    std::vector<Finding> ignored;
    // Records() knows only the fixture's names, so shipped chapters may well yield findings. They
    // are thrown away, as only the returned facts are compared.
    const ChapterFacts checked = LintChapter("c.ink", source, Records(), ignored);
    EXPECT_EQ(FactsOf(source), checked) << source.substr(0, 80);
  }
  EXPECT_EQ(FactsOf(commented).EndingLine, 6);
  EXPECT_EQ(FactsOf(commented).Variables.size(), 2u);
}

// The built sheets: a text whose English is empty or still the placeholder is a warning at the
// .ink line its code came from; a name without English at its row of names.txt.
TEST(ContentLint, TextsWithoutEnglishAreWarningsAtTheirLine) {
  const fs::path content =
      fs::temp_directory_path() / ("parlowen-lint-" + std::to_string(std::random_device{}()));
  const fs::path translation = content / "Translation";
  auto write = [&](const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  };
  write(content / "chapters" / "chapters.cmake", "set(PARLOWEN_CHAPTERS one)\n");
  write(content / "chapters" / "one.ink", "$SetInPerson()$\nРаз.\nДва.\nТри.\nТая: Четыре.\n");
  write(content / "Resources" / "Chapters" / "one.json", "{}");
  write(content / "names.txt", "leva\tЛёва\ntaya\tТая\n");
  // Two of the four texts lack English, each in its own way: one_1 holds the placeholder and one_2
  // an empty last column. The note between them has no code and must not disturb the row after it.
  write(translation / "one" / "one_localization.txt",
        "Line Code\tRU\tENG\n"
        "one_0\tРаз.\tOne.\n"
        "one_1\tДва.\ttranslation\n"  // the placeholder the sheet tools write
        "# chapters/one.ink:4: a note for translators\n"
        "one_2\tТри.\t\n"
        "one_3\tЧетыре.\tFour.\n");
  write(translation / "one" / "one_source_lines.txt",
        "one_0\tchapters/one.ink:2\none_1\tchapters/one.ink:3\none_2\tchapters/one.ink:4\n"
        "one_3\tchapters/one.ink:5\n");
  write(translation / "localization_names.txt", "leva\tЛёва\tLyova\ntaya\tТая\t\n");

  std::vector<std::string> untranslated;
  for (const auto& finding : LintContent(content, translation)) {
    // The tree holds little beyond the texts, so other findings may turn up; only messages that
    // begin with "untranslated" are compared.
    if (finding.Message.rfind("untranslated", 0) == 0)
      untranslated.push_back(FormatFinding(finding));
  }
  const std::string one = (content / "chapters" / "one.ink").generic_string();
  const std::string names = (content / "names.txt").generic_string();
  EXPECT_EQ(untranslated,
            (std::vector<std::string>{
                one + ":3:1: warning: untranslated: one_1 «Два.» has no English text (add a row "
                      "\"Russian<TAB>English\" to english/one.txt)",
                one + ":4:1: warning: untranslated: one_2 «Три.» has no English text (add a row "
                      "\"Russian<TAB>English\" to english/one.txt)",
                names + ":2:1: warning: untranslated: the name taya «Тая» has no English text "
                        "(add a row \"Russian<TAB>English\" to english/names.txt)"}));
  fs::remove_all(content);
}

// StartSound plays a track of the Sounds List's soundTrackList, found by the last part of its
// path; a name only another key of the record holds plays nothing, so it is no sound to the lint.
TEST(ContentLint, TheSoundsAStartSoundMayNameAreTheTracksTheGameFinds) {
  const fs::path content =
      fs::temp_directory_path() / ("parlowen-lint-" + std::to_string(std::random_device{}()));
  fs::create_directories(content / "Resources" / "Sounds");
  // menu_theme and tap stand only outside soundTrackList, so either one turning up in the result
  // would show that another key was read.
  std::ofstream(content / "Resources" / "Sounds" / "Sounds List.json")
      << R"({"defAudioClip": "Sounds/menu_theme",
             "soundTrackList": ["Sounds/main_theme", "Sounds/bell"],
             "soundEffects": {"tap": "Sounds/tap"}})";
  std::vector<Finding> findings;
  const ContentRecords records = ReadContentRecords(content, findings);
  EXPECT_EQ(records.Sounds, (std::set<std::string>{"main_theme", "bell"}));
  fs::remove_all(content);
}

}  // namespace
