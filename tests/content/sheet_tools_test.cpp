/*
 * Runs the sheet tools on small compiled scripts built in memory and compares the files they
 * write, mostly as whole texts. Conversion swaps the texts of a script for codes such as ch_0 and
 * puts the texts into a tab-separated sheet; other calls collect names, variables and command
 * data. The tests share a fixture whose temporary folder takes the output, so a test can run
 * several tools in a row and see what one leaves for the next. ReplaceNamesInFile takes the script
 * as a string, so a test that wants both texts and names coded converts first and passes the coded
 * file back in.
 */
#include "game/localization/tools/sheet_tools.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

namespace {

namespace fs = std::filesystem;
using namespace game::sheets;
using Json = nlohmann::ordered_json;

// A compiled script whose root holds the given lines in order, and these global variables.
std::string Script(const std::vector<std::string>& lines,
                   const std::vector<std::string>& variables = {}) {
  Json content = Json::array();
  for (const auto& line : lines) {
    // Compiled ink marks a string with a leading "^" and writes a line break as "\n", so one given
    // line becomes two elements.
    content.push_back("^" + line);
    content.push_back("\n");
  }
  content.push_back("done");
  content.push_back(nullptr);
  Json declarations = Json::array({"ev"});
  for (const auto& name : variables) {
    declarations.push_back(0);
    // The 0 pushed before this object is the value that "VAR=" assigns, so every variable made
    // here starts as the number 0, whatever its prefix says.
    declarations.push_back({{"VAR=", name}});
  }
  declarations.push_back("/ev");
  declarations.push_back("end");
  declarations.push_back(nullptr);
  // The root holds the lines at index 0 and the named containers at index 2; tests that edit the
  // parsed script rely on these positions.
  Json document = {{"inkVersion", 21},
                   {"root", Json::array({content, "done", {{"global decl", declarations}}})},
                   {"listDefs", Json::object()}};
  return document.dump();
}

// The texts of the root container of a (coded) script, in order.
std::vector<std::string> Lines(const std::string& script) {
  std::vector<std::string> lines;
  const Json document = Json::parse(script);
  for (const auto& element : document["root"][0]) {
    // The "\n" elements, "done" and the closing null are passed over. substr(1) drops the mark, so
    // "^ch_0" comes back as "ch_0".
    if (element.is_string() && element.get<std::string>().rfind("^", 0) == 0)
      lines.push_back(element.get<std::string>().substr(1));
  }
  return lines;
}

class SheetToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test processes that run at the same time out of each other's
    // folders.
    folder =
        fs::temp_directory_path() / ("parlowen-sheets-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The file name is also the prefix of the codes: "ch" gives ch_0, ch_1 and so on. Another name
  // stands for another chapter in the same folder.
  ChapterFiles Files(const std::string& file = "ch") const { return ChapterFiles(folder, file); }
  void Convert(const std::vector<std::string>& lines, const std::string& title = "Заголовок") {
    ConvertToTxt(Script(lines), Files(), title, "Описание", {{"mirela", "Мирела"}});
  }
  // Read from disk on each call, so a test can hold the sheet of one run and compare it with the
  // next.
  std::string Sheet() const { return ReadTextFile(Files().Localization()); }
  std::vector<std::string> Coded() const { return Lines(ReadTextFile(Files().Code())); }

  fs::path folder;
};

// Codes are numbered in script order, and a command gives up its text but not its tags:
// abonament_vip stays while "Платье" becomes ch_3. "Тая рада, очень." has a comma of its own, so
// just the first comma of SetSystem separates the kind from the text. Lines inside a SendMessages
// block are split at the speaker's colon like ordinary ones.
TEST_F(SheetToolsTest, EveryKindOfLineGivesItsTextsToTheSheet) {
  Convert({"$SetBackground(bg_cafe)$", "Мирела: Привет!", "Просто текст.",
           "$SetSystem(relationships, Тая рада, очень.)$", "$SetChoice(abonament_vip, Платье)$",
           "$SetBlog(Мой пост)$", "$SendMessages(chat, Мирела: первое", "Тая: второе", ")$",
           "narrator: Голос"});
  EXPECT_EQ(Sheet(),
            "Line Code\tRU\tENG\n"
            "ch_0\tПривет!\ttranslation\n"
            "ch_1\tПросто текст.\ttranslation\n"
            "ch_2\tТая рада, очень.\ttranslation\n"
            "ch_3\tПлатье\ttranslation\n"
            "ch_4\tМой пост\ttranslation\n"
            "ch_5\tпервое\ttranslation\n"
            "ch_6\tвторое\ttranslation\n"
            "ch_7\tГолос\ttranslation\n");
  EXPECT_EQ(Coded(), (std::vector<std::string>{
                         "$SetBackground(bg_cafe)$", "Мирела: ch_0", "ch_1",
                         "$SetSystem(relationships, ch_2)$", "$SetChoice(abonament_vip, ch_3)$",
                         "$SetBlog(ch_4)$", "$SendMessages(chat, Мирела: ch_5", "Тая: ch_6", ")$",
                         "narrator: ch_7"}));
}

struct CodingCase {
  const char* name;
  std::vector<std::string> lines;
  // In code order: the text at index i is expected under the code ch_i, so a repeated text is
  // listed once.
  std::vector<std::string> sheetTexts;
  std::vector<std::string> coded;
};

TEST_F(SheetToolsTest, CodingEdgeCases) {
  const std::vector<CodingCase> cases = {
      {"a repeated text keeps one code and every occurrence is replaced",
       {"Да.", "Мирела: Да.", "Да."},
       {"Да."},
       {"ch_0", "Мирела: ch_0", "ch_0"}},
      {"a text inside an earlier one has a code of its own",
       {"Да, конечно.", "Да."},
       {"Да, конечно.", "Да."},
       {"ch_0", "ch_1"}},
      {"a quoted text is coded wherever it stands",
       {"Он сказал \"привет\".", "Мирела: Он сказал \"привет\"."},
       {"Он сказал \"привет\"."},
       {"ch_0", "Мирела: ch_0"}},
      {"runs of blanks become one", {"Как  дела,   Тая?"}, {"Как дела, Тая?"}, {"ch_0"}},
      {"texts without letters stay as they are", {"...", "42", ")$"}, {}, {"...", "42", ")$"}},
      {"only the first colon separates the speaker",
       {"Мирела: Смотри: вот"},
       {"Смотри: вот"},
       {"Мирела: ch_0"}},
      {"Latin texts are taken too", {"OK then"}, {"OK then"}, {"ch_0"}},
      {"a comments block gives the comment texts",
       {"$SendComments(@anna: Класс!", "..@bob: Согласен", ")$"},
       {"Класс!", "Согласен"},
       {"$SendComments(@anna: ch_0", "..@bob: ch_1", ")$"}},
  };
  // The cases write to the same files one after another, so a row left over from the case before
  // would show up as a difference here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Convert(c.lines);
    std::string expected = "Line Code\tRU\tENG\n";
    // For the case without letters the loop adds nothing, and the sheet must consist of its header
    // row alone.
    for (size_t i = 0; i < c.sheetTexts.size(); ++i) {
      expected += "ch_" + std::to_string(i) + "\t" + c.sheetTexts[i] + "\ttranslation\n";
    }
    EXPECT_EQ(Sheet(), expected);
    EXPECT_EQ(Coded(), c.coded);
  }
}

TEST_F(SheetToolsTest, TagsAndDeclarationsAreNeverCollected) {
  Json document = Json::parse(Script({"Текст"}, {"i_trust"}));
  auto& root = document["root"][0];
  // This overload of insert adds three separate elements, not one nested array. "#" and "/#"
  // enclose a tag in compiled ink, so the string between them is no line of dialogue although it
  // carries the "^" mark.
  root.insert(root.begin(), {"#", "^заголовок", "/#"});
  auto& declarations = document["root"][2]["global decl"];
  // Position 1 is just after "ev", which places the string among the values of the variable
  // declarations.
  declarations.insert(declarations.begin() + 1, {"str", "^строка", "/str"});
  ConvertToTxt(document.dump(), Files(), "", "", {});
  EXPECT_EQ(Sheet(), "Line Code\tRU\tENG\nch_0\tТекст\ttranslation\n");
  // Being left out of the sheet is not enough: the tag must also keep its own text in the coded
  // script.
  EXPECT_NE(ReadTextFile(Files().Code()).find("^заголовок"), std::string::npos);
}

TEST_F(SheetToolsTest, RunningTwiceRewritesTheSameFilesAndKeepsTheChapterInfo) {
  Convert({"Мирела: Привет!", "Пока."}, "Первое название");
  const std::string sheet = Sheet();
  const std::string code = ReadTextFile(Files().Code());
  Convert({"Мирела: Привет!", "Пока."}, "Второе название");
  EXPECT_EQ(Sheet(), sheet);
  EXPECT_EQ(ReadTextFile(Files().Code()), code);
  // The second run was given another title, yet the first one stays. The chapter info is kept once
  // it exists, while the sheet and the coded script are written anew with the same content.
  EXPECT_EQ(ReadTextFile(Files().ChapterInfo()),
            "ch\tПервое название\ttranslation\nch_description\tОписание\ttranslation\n");
}

TEST_F(SheetToolsTest, AnEmptyTitleIsWrittenAsThePlaceholder) {
  EXPECT_TRUE(SaveChapterInfoToTxt(Files(), "", ""));
  EXPECT_EQ(ReadTextFile(Files().ChapterInfo()),
            "ch\ttranslation\ttranslation\nch_description\ttranslation\ttranslation\n");
  // The file from the first call is already there, so the new title is refused and the result is
  // false.
  EXPECT_FALSE(SaveChapterInfoToTxt(Files(), "Название", ""));
}

TEST_F(SheetToolsTest, LinesThatCannotBePlacedStopTheConversionBeforeAnyWrite) {
  struct Case {
    std::vector<std::string> lines;  // after a first line "Хорошо."
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{"$SetBackgrund(bg)$"}, "there is no command named \"SetBackgrund\""},
      {{"$SetSystem(relationships)$"}, "SetSystem needs two parameters: a kind and a text"},
      {{"$SetChoice(abonament_vip, )$"}, "SetChoice has an empty text"},
      {{"Мирела:   "}, "a speaker line has nothing after its \":\""},
      {{"$SendMessages(chat Мирела: привет"},
       "SendMessages needs the chat name, a comma and the first message on its first line"},
      {{"$SetBackground bg$"}, "a command needs the form $Name(parameters)$"},
      // Named as what it is, not as a comment line without ":".
      {{"$SendComments(@anna: Класс!", ")"},
       "the block is closed with \")\": write \")$\" (the game would read on to the next \")$\")"},
  };
  for (const Case& c : cases) {
    // The faulty line is the last one of a case; the comments block needs an opening line before
    // it.
    SCOPED_TRACE(c.lines.back());
    std::vector<std::string> script = {"Хорошо."};
    script.insert(script.end(), c.lines.begin(), c.lines.end());
    try {
      Convert(script);
      // Reached when Convert returns without throwing; otherwise the case would pass unnoticed.
      ADD_FAILURE() << "no problem reported";
    } catch (const ScriptProblemsError& error) {
      // The size is asserted first because the next check reads element 0.
      ASSERT_EQ(error.Problems().size(), 1u);
      EXPECT_EQ(error.Problems()[0].Reason, c.reason);
    }
    // "Хорошо." could have been coded, so a missing sheet shows that the whole script is checked
    // before the first file is written. The folder is shared by the cases, so none of the earlier
    // ones may have written it either.
    EXPECT_FALSE(fs::exists(Files().Localization()));
  }
}

TEST(SourceLines, AFaultIsPlacedOnTheLineItComesFrom) {
  // The adjacent literals join into one string, so the choice is a single source line, the fifth,
  // although the literal is broken inside it. A result of 0 means that no line matches.
  const std::string source =
      "VAR b_vip = false\n=== start ===\nМирела: Как  дела,   Тая?\n$SetBackgrund(bg)$\n* [Выбор "
      "\\{один\\}]\n";
  const std::vector<std::pair<std::string, int>> cases = {
      {"$SetBackgrund(bg)$", 4},
      {"Мирела: Как дела, Тая?", 3},  // the compiler's text has one blank where the source has runs
      {"Выбор {один}", 5},            // and no escapes
      {"Нигде нет такой строки", 0},
  };
  for (const auto& [text, line] : cases) EXPECT_EQ(SourceLineOf(source, text), line) << text;
}

TEST_F(SheetToolsTest, NamesAreCollectedCodedAndSharedBetweenChapters) {
  const std::string script = Script({"Тая: Привет", "Мирела: Привет", "Тая: Пока",
                                     "narrator: Тишина", "$SendMessages(chat, Лёва: Эй", ")$"});
  CollectAllNames(script, Files(), {{"mirela", "Мирела"}, {"taya", "Тая"}});
  // Sorted by byte order, each once, without the narrator; Лёва has no character template.
  EXPECT_EQ(ReadTextFile(Files().AllNames()),
            "code \t ru \t eng\n\tЛёва\t\nmirela\tМирела\t\ntaya\tТая\t\n");
  // This list holds codes alone, so Лёва, who has none yet, is missing from it.
  EXPECT_EQ(ReadTextFile(Files().MethodsNames()), "mirela\ntaya\n");

  // The lists run in parallel: the code at an index belongs to the name at the same index.
  // Afterwards the row that had an empty code reads back as "leva".
  ReSaveAllNames(Files(), {"leva", "mirela", "taya"}, {"Лёва", "Мирела", "Тая"}, {});
  auto rows = ReadAllNames(Files());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Code, "leva");

  SaveNamesInFile(Files(), {"leva", "mirela", "taya"}, {"Лёва", "Мирела", "Тая"});
  // The chapter's own list has two columns and no final line break, while the shared one ends each
  // row with an empty third column and a line break.
  EXPECT_EQ(ReadTextFile(Files().CodeNames()), "leva\tЛёва\nmirela\tМирела\ntaya\tТая");
  EXPECT_EQ(ReadTextFile(Files().SharedNames()), "leva\tЛёва\t\nmirela\tМирела\t\ntaya\tТая\t\n");
  SaveNamesInFile(Files(), {"leva", "mirela", "taya"}, {"Лёва", "Мирела", "Тая"});
  EXPECT_EQ(ReadTextFile(Files().SharedNames()), "leva\tЛёва\t\nmirela\tМирела\t\ntaya\tТая\t\n")
      << "a second run adds nothing";

  // Adds an empty line and a row without a tab. The next save drops both but warns once, does not
  // repeat mirela, and appends gosha, although it runs for another chapter.
  WriteTextFile(Files().SharedNames(), ReadTextFile(Files().SharedNames()) + "\nbroken row\n");
  auto warnings = SaveNamesInFile(Files("ch2"), {"mirela", "gosha"}, {"Мирела", "Гоша"});
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(ReadTextFile(Files().SharedNames()),
            "leva\tЛёва\t\nmirela\tМирела\t\ntaya\tТая\t\ngosha\tГоша\t\n");

  // Speakers are replaced both before a colon and inside the first line of a message block;
  // "narrator" is not in the list and stays.
  ReplaceNamesInFile(script, Files(), ReadTextFile(Files().CodeNames()));
  EXPECT_EQ(Coded(),
            (std::vector<std::string>{"taya: Привет", "mirela: Привет", "taya: Пока",
                                      "narrator: Тишина", "$SendMessages(chat, leva: Эй", ")$"}));
  // The command rows of the source lines follow the names into codes; the code rows stay.
  WriteTextFile(Files().SourceLines(),
                "ch_0\tchapters/ch.ink:3\n$SendMessages(chat, Лёва: Эй\tchapters/ch.ink:5\n");
  ReplaceNamesInFile(script, Files(), ReadTextFile(Files().CodeNames()));
  EXPECT_EQ(ReadTextFile(Files().SourceLines()),
            "ch_0\tchapters/ch.ink:3\n$SendMessages(chat, leva: Эй\tchapters/ch.ink:5\n");
}

TEST_F(SheetToolsTest, ChatTitlesAndPictureSendersAreLookedUp) {
  const std::string script =
      Script({"$SetChat(mirelaChat.taya)$", "$ChatSendImage(mirelaChat.taya, Тая, cup)$",
              "$SetInPerson()$", "$AddOldMessages(mirelaChat.leva, Лёва: Привет", ")$"});
  // The code of a chat title is the part after the dot: "mirelaChat.taya" gives "taya".
  // AddOldMessages names a chat in the same way as SetChat.
  EXPECT_EQ(ChatTitleCodes(script), (std::vector<std::string>{"taya", "leva"}));
  CollectAllNames(script, Files(), {});
  // Тая speaks no line here; the name comes from the second parameter of ChatSendImage.
  EXPECT_EQ(ReadTextFile(Files().AllNames()), "code \t ru \t eng\n\tЛёва\t\n\tТая\t\n");
  ConvertToTxt(script, Files(), "", "", {});
  ReplaceNamesInFile(ReadTextFile(Files().Code()), Files(), "taya\tТая\nleva\tЛёва");
  const std::string coded = ReadTextFile(Files().Code());
  EXPECT_TRUE(CheckCodedChapter(coded, Sheet(), "taya\tТая\nleva\tЛёва").empty());
  // Without its row, "leva" is missing twice: as the sender of the old message and as the title of
  // that chat.
  auto problems = CheckCodedChapter(coded, Sheet(), "taya\tТая");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[1].Message().find("chat title \"leva\""), std::string::npos);
}

TEST_F(SheetToolsTest, VariablesAndCommandDataAreWrittenInScriptOrder) {
  const std::string script =
      Script({"$SetCharacter(mirela, 2, left, casual, , smile)$", "$SetBackground(bg_cafe)$",
              "$SetCharacter(mirela, 2, left, casual, , smile)$", "$SetChat(mirelaChat.taya)$",
              "$SetCharacter(taya 1 right apron x sad)$"},
             {"b_vip", "i_taya", "l_local", "lst"});
  GetVariables(script, Files());
  // l_local is left out but lst is kept, so it is the prefix with its underscore that excludes a
  // variable, not the first letter.
  EXPECT_EQ(ReadTextFile(Files().Variables()), "b_vip\ni_taya\nlst");
  CollectMethodsData(script, Files());
  // Commands are grouped in the order of their first appearance, and the repeated SetCharacter row
  // is listed once. Parameters parted by blanks fill the same columns as those parted by commas,
  // and an empty parameter keeps its column, as in "casual", "", "smile".
  EXPECT_EQ(ReadTextFile(Files().CollectedMethodData()),
            "Method Names\n"
            "\nSetCharacter\nCharacter Tag\tCharacter Slot\tCharacter Facing\tCharacter "
            "Outfit\tSilhouette Tag\tFace Tag\n"
            "mirela\t2\tleft\tcasual\t\tsmile\n"
            "taya\t1\tright\tapron\tx\tsad\n"
            "\nSetBackground\nBackground Tag\nbg_cafe\n"
            "\nSetChat\nChat Name\nmirelaChat.taya\n");
}

TEST_F(SheetToolsTest, TheCheckFindsTextsWithoutCodesAndRepeatedCodes) {
  Convert({"Мирела: Привет!", "Пока."});
  WriteTextFile(folder / "names.txt", "mirela\tМирела\t\n");
  ReplaceNamesInFile(ReadTextFile(Files().Code()), Files(), "mirela\tМирела\n");
  const std::string coded = ReadTextFile(Files().Code());
  EXPECT_TRUE(CheckCodedChapter(coded, Sheet(), "mirela\tМирела\t").empty());

  // The same script passes with the names list and fails without it, so the speaker code is looked
  // up there and not in the chapter's sheet.
  auto problems = CheckCodedChapter(coded, Sheet(), "");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].Message().find("\"mirela\""), std::string::npos);

  // ch_0 stands both in the sheet and in the names list, hence the count of 2. ch_1 is in the
  // sheet but unused by this script, and that is not reported.
  problems = CheckCodedChapter(Script({"mirela: ch_0", "Сырой текст"}), Sheet(),
                               "mirela\tМирела\nch_0\tещё раз");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].Message().find("\"ch_0\" is given 2 times"), std::string::npos);
  EXPECT_NE(problems[1].Message().find("\"Сырой текст\""), std::string::npos);
}

}  // namespace
