// parlowen-sheets: turns compiled chapter scripts with Russian texts inline into the coded scripts
// and translation sheets the game reads. One subcommand per authoring operation.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "game/localization/string_utilities.hpp"
#include "game/localization/tools/character_templates.hpp"
#include "game/localization/tools/english_column.hpp"
#include "game/localization/tools/sheet_tools.hpp"
#include "game/localization/tools/strict_inputs.hpp"

namespace fs = std::filesystem;
using namespace game::sheets;

namespace {

// One set of values shared by the subcommands, each binding only the options it knows. An empty
// string means the option was not given, and the branches in main choose their defaults by that.
struct Options {
  std::string script;
  std::string source;
  std::string file;
  std::string out;
  std::string title;
  std::string description;
  std::string characters;
  std::string names;
  std::string sourceMap;
  std::string english;
  std::string namesEnglish;
};

// The chapter's source with its map, when both were given.
std::optional<ChapterSource> Source(const Options& o) {
  // A source without its map gives nothing here. Report can still use such a source, by searching
  // it for the text of the fault.
  if (o.source.empty() || o.sourceMap.empty()) return std::nullopt;
  return ChapterSource::Read(o.source, o.sourceMap);
}

// Without --characters the list is empty, which is not an error.
std::vector<CharacterTemplate> Characters(const Options& o) {
  if (o.characters.empty()) return {};
  return ReadCharacterTemplates(o.characters);
}

// Returns 0 for "line unknown". A SheetToolError is swallowed because this only adds a place to a
// fault already being reported, and that fault must still be printed.
int SourceLine(const std::string& sourcePath, const std::string& text) {
  try {
    return SourceLineOf(ReadTextFile(sourcePath), text);
  } catch (const SheetToolError&) {
    return 0;
  }
}

// The first line naming `chat` whole: $SetChat(chat)$, $SendMessages(chat, ...; 0 when none does.
int ChatLine(const std::string& sourcePath, const std::string& chat) {
  std::istringstream lines(ReadTextFile(sourcePath));
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    // The sign after the name makes the match whole at its end: a search for "mirelaChat.ann" does
    // not stop at "mirelaChat.anna)".
    for (const char* after : {")", ","})
      if (line.find(chat + after) != std::string::npos) return number;
  }
  return 0;
}

// One line per fault, "source:line: reason: "text"", as compilers print them. Without a source map
// the line is the first one holding the text.
void Report(const Options& o, const std::vector<ScriptProblem>& problems,
            const std::string& fallback) {
  // Without --source the faults are placed in the fallback, the path of the script that was being
  // read.
  const std::string where = o.source.empty() ? fallback : o.source;
  for (const auto& problem : problems) {
    // A line the problem already carries wins. Otherwise the source is searched for the text, and
    // 0 leaves the line number out of the message.
    int line = problem.Line > 0   ? problem.Line
               : o.source.empty() ? 0
                                  : SourceLine(o.source, problem.Text);
    std::cerr << where;
    if (line > 0) std::cerr << ":" << line;
    std::cerr << ": " << problem.Message() << "\n";
  }
}

// The names table of the content: rows "code<TAB>Russian name", read into name -> code. A name
// given to two codes is refused: the speaker's code would depend on the row order.
std::map<std::string, std::string> NamesTable(const std::string& path) {
  std::map<std::string, std::string> codes;
  std::map<std::string, int> lineOf;
  for (const auto& row : ReadTableFile(path, NamesTableShape())) {
    // emplace keeps the first entry when the name is already there, so `it` still holds the line
    // of the first row and the message can name both places.
    if (auto [it, fresh] = lineOf.emplace(row.Cells[1], row.Line); !fresh) {
      throw InputError(Place(path, row.Line,
                             "the name \"" + row.Cells[1] + "\" is given again (first on line " +
                                 std::to_string(it->second) + ")"));
    }
    codes[row.Cells[1]] = row.Cells[0];
  }
  return codes;
}

// The compiled script of --script, checked.
std::string Script(const Options& o) { return ReadCompiledScript(o.script); }

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Builds coded chapter scripts and translation sheets from compiled ink chapters."};
  // Exactly one subcommand must be given, so a single branch of the chain below runs.
  app.require_subcommand(1);
  Options o;
  // Adds the options that subcommands have in common. Pass true for `script` only where a compiled
  // script is required; the options write straight into `o`, so it must outlive the parsing.
  auto common = [&](CLI::App* command, bool script) {
    if (script)
      command->add_option("--script", o.script, "compiled chapter script (JSON)")
          ->required()
          ->check(CLI::ExistingFile);
    command->add_option("--file", o.file, "the chapter's file name, e.g. chapter_01")->required();
    command->add_option("--out", o.out, "translation folder the files are written under")
        ->required();
  };

  auto* convert = app.add_subcommand(
      "convert", "ConvertToTxt: chapter sheet, coded script, chapter info, names");
  common(convert, true);
  convert->add_option("--title", o.title, "Russian chapter title");
  convert->add_option("--description", o.description, "Russian chapter description");
  convert->add_option("--characters", o.characters, "folder of character records")
      ->check(CLI::ExistingDirectory);
  convert->add_option("--source", o.source, "the ink source, to name the line of a fault")
      ->check(CLI::ExistingFile);
  convert
      ->add_option("--source-map", o.sourceMap,
                   "the source map of the ink source (ink_source_map.mjs)")
      ->check(CLI::ExistingFile);

  auto* info = app.add_subcommand(
      "chapter-info", "SaveChapterInfoToTxt: title and description rows (never overwrites)");
  common(info, false);
  info->add_option("--title", o.title, "Russian chapter title");
  info->add_option("--description", o.description, "Russian chapter description");

  auto* collect =
      app.add_subcommand("collect-names", "CollectAllNames: speaker names and character tags");
  common(collect, true);
  collect->add_option("--characters", o.characters, "folder of character records")
      ->check(CLI::ExistingDirectory);

  auto* resave = app.add_subcommand(
      "resave-names", "ReSaveAllNames: give every collected name its code from a names table");
  common(resave, false);
  resave->add_option("--names", o.names, "names table: code<TAB>Russian name per row")
      ->required()
      ->check(CLI::ExistingFile);
  resave->add_option("--source", o.source,
                     "the ink source, to name the line of a speaker without a code");

  auto* replace = app.add_subcommand(
      "replace-names", "ReplaceNamesInFile: speaker names in the coded script become codes");
  // Declared here because this --script is optional, while the one from common is required. common
  // must therefore get false: CLI11 refuses a second option of the same name on one command.
  replace->add_option("--script", o.script, "coded script (default: the chapter's coded script)");
  replace->add_option("--names", o.names,
                      "rows code<TAB>name (default: the chapter's code-names file)");
  common(replace, false);

  auto* save = app.add_subcommand("save-names",
                                  "SaveNamesInFile: chapter name rows and the shared names sheet");
  common(save, false);
  save->add_option("--names", o.names,
                   "names table, for the titles of the chats the chapter names");
  save->add_option("--source", o.source,
                   "the ink source, to name the line of a chat without a title");

  auto* methods = app.add_subcommand("collect-methods",
                                     "CollectMethodsData: parameters of the staging commands");
  common(methods, true);

  auto* variables = app.add_subcommand("variables", "GetVariables: the story variables file");
  common(variables, true);

  auto* check = app.add_subcommand(
      "check", "every text the coded script looks up is in the sheets, codes are unique");
  common(check, false);
  check->add_option("--source", o.source, "the ink source, named in the report");
  check
      ->add_option("--source-map", o.sourceMap,
                   "the source map of the ink source, for the line of each fault")
      ->check(CLI::ExistingFile);

  auto* english = app.add_subcommand(
      "english", "the English column of the chapter, chapter-info and names sheets");
  common(english, false);
  english
      ->add_option("--english", o.english,
                   "the chapter's English texts: Russian<TAB>English per row")
      ->required()
      ->check(CLI::ExistingFile);
  english
      ->add_option("--names-english", o.namesEnglish,
                   "the names' English texts: Russian<TAB>English per row")
      ->required()
      ->check(CLI::ExistingFile);

  // Returns from main on a wrong option and also after --help, with the exit code CLI11 chooses.
  // No chapter file has been touched by then.
  CLI11_PARSE(app, argc, argv);

  // The file name becomes a folder name and the prefix of every code: a plain name only.
  if (o.file.empty() || o.file.find_first_not_of(
                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") !=
                            std::string::npos) {
    // A dot or a slash is enough to end here, so "chapter_01.ink" and "../chapter_01" are both
    // refused, as is an empty name.
    std::cerr
        << "parlowen-sheets: --file must be a plain chapter name (letters, digits, \"_\", \"-\"): "
        << o.file << "\n";
    return 1;
  }
  try {
    ChapterFiles files(o.out, o.file);
    // A CLI11 subcommand converts to true when it was given on the command line.
    if (*convert) {
      // Kept in a local because ConvertToTxt gets a pointer into it, or null when there is no
      // source with a map.
      auto source = Source(o);
      // Both texts are checked before the conversion starts, so a bad one stops the command before
      // ConvertToTxt runs.
      CheckCellText("--title", o.title);
      CheckCellText("--description", o.description);
      ConvertToTxt(Script(o), files, o.title, o.description, Characters(o),
                   source ? &*source : nullptr);
    } else if (*info) {
      CheckCellText("--title", o.title);
      CheckCellText("--description", o.description);
      // False means the file was already there. That is not a failure: the note goes to standard
      // output and the exit code stays 0.
      if (!SaveChapterInfoToTxt(files, o.title, o.description)) {
        std::cout << files.ChapterInfo().string() << " exists and is left unchanged\n";
      }
    } else if (*collect) {
      CollectAllNames(Script(o), files, Characters(o));
    } else if (*resave) {
      auto table = NamesTable(o.names);
      // The result is dropped on purpose: the call is there to check the table against its shape
      // before ReadAllNames takes the rows from it.
      ReadTableFile(files.AllNames(), AllNamesShape());
      std::vector<std::string> codes, names, missing;
      for (const auto& row : ReadAllNames(files)) {
        auto found = table.find(row.Name);
        // The names table wins over a code the row already has. A name absent from the table keeps
        // its old code, so only a name with neither counts as missing.
        std::string code = found != table.end() ? found->second : row.Code;
        // Collected instead of reported at once, so one run lists every speaker without a code,
        // and the names are not saved again while any is missing.
        if (code.empty()) missing.push_back(row.Name);
        // codes and names run in parallel: entry i of one belongs to entry i of the other. An
        // empty code may enter here, but then the command returns before the lists are used.
        codes.push_back(code);
        names.push_back(row.Name);
      }
      if (!missing.empty()) {
        for (const auto& name : missing) {
          // The colon is added to look for the place where the name speaks, not for a mere mention
          // of it.
          int line = o.source.empty() ? 0 : SourceLine(o.source, name + ":");
          std::cerr << (o.source.empty() ? o.file : o.source);
          if (line > 0) std::cerr << ":" << line;
          std::cerr << ": the speaker \"" << name << "\" has no code; add a row code<TAB>" << name
                    << " to " << o.names << " (a narration line must not hold \":\")\n";
        }
        return 1;
      }
      ReSaveAllNames(files, codes, names, {});
    } else if (*replace) {
      // Without options the command works on the chapter's own code-names file and coded script;
      // each can be replaced by itself.
      const fs::path namesPath = o.names.empty() ? files.CodeNames() : fs::path(o.names);
      std::string script = ReadCompiledScript(o.script.empty() ? files.Code() : fs::path(o.script));
      std::string names = ReadTextFile(namesPath);
      // Parsed only to check the rows. ReplaceNamesInFile is given the raw text, so this must come
      // before it.
      ReadTable(namesPath.string(), names, NamesTableShape());
      ReplaceNamesInFile(script, files, names);
    } else if (*save) {
      ReadTableFile(files.AllNames(), AllNamesShape());
      // The shared names sheet may not exist yet, so it is checked only when present.
      if (fs::exists(files.SharedNames())) ReadTableFile(files.SharedNames(), SharedNamesShape());
      std::vector<std::string> codes, names;
      for (const auto& row : ReadAllNames(files)) {
        // Stops at the first speaker without a code, before anything is saved, because a row needs
        // both its code and its name.
        if (row.Code.empty()) {
          std::cerr << o.file << ": the speaker \"" << row.Name
                    << "\" has no code; run resave-names first\n";
          return 1;
        }
        codes.push_back(row.Code);
        names.push_back(row.Name);
      }
      // Chat titles are codes in the script already; their Russian names come from the table.
      std::map<std::string, std::string> byCode;
      if (!o.names.empty()) {
        // Turns the table round, from name -> code to code -> name, since the script holds a
        // chat's title as a code and the Russian name is what must be found.
        for (const auto& [name, code] : NamesTable(o.names)) byCode[code] = name;
      }
      for (const auto& title : ChatTitleCodes(ReadCompiledScript(files.Code()))) {
        // Skips a code that a speaker already brought in. As found titles are added to codes
        // below, a title that comes up twice is also added once.
        if (std::find(codes.begin(), codes.end(), title) != codes.end()) continue;
        auto found = byCode.find(title);
        if (found == byCode.end()) {
          // Placed at the first line naming the chat, as the speakers without a code are.
          const std::string chat = std::string("mirelaChat.") + title;
          // An unknown line stays 0 and is left out of the message, which then names only the
          // source or, without one, the chapter.
          const int line = o.source.empty() ? 0 : ChatLine(o.source, chat);
          std::cerr << (o.source.empty() ? o.file : o.source);
          if (line > 0) std::cerr << ":" << line;
          std::cerr << ": the chat \"" << chat << "\" has no title: add a row " << title
                    << "<TAB>name to " << (o.names.empty() ? "the names table" : o.names)
                    << ", or correct the chat's name\n";
          return 1;
        }
        // Added to both lists together, so that they stay in step for SaveNamesInFile.
        codes.push_back(title);
        names.push_back(found->second);
      }
      // Warnings are printed but do not change the exit code.
      for (const auto& warning : SaveNamesInFile(files, codes, names)) std::cerr << warning << "\n";
    } else if (*methods) {
      CollectMethodsData(Script(o), files);
    } else if (*variables) {
      GetVariables(Script(o), files);
    } else if (*check) {
      auto source = Source(o);
      // These two reads only check the shape of the sheets, so a malformed table is refused before
      // CheckCodedChapter compares the texts. It then gets the same files as plain text.
      ReadTableFile(files.Localization(), ChapterSheetShape());
      ReadTableFile(files.SharedNames(), SharedNamesShape());
      auto problems =
          CheckCodedChapter(ReadCompiledScript(files.Code()), ReadTextFile(files.Localization()),
                            ReadTextFile(files.SharedNames()), source ? &*source : nullptr);
      // Prints nothing for an empty list, so it can be called before the test that sets the exit
      // code.
      Report(o, problems, files.Code().string());
      if (!problems.empty()) return 1;
    } else if (*english) {
      auto report =
          FillEnglishColumn(files, ReadEnglishTexts(ReadTextFile(o.english), o.english),
                            ReadEnglishTexts(ReadTextFile(o.namesEnglish), o.namesEnglish));
      // An English text that no sheet uses is only a warning. A Russian text without English,
      // below, makes the command return 1, though FillEnglishColumn has already run by then.
      for (const auto& text : report.Unused)
        std::cerr << o.english << ": warning: no sheet has this text: \"" << text << "\"\n";
      for (const auto& text : report.Untranslated) {
        std::cerr << o.file << ": no English for \"" << text
                  << "\"; add a row Russian<TAB>English to " << o.english
                  << " (a speaker's or a chat's name: to " << o.namesEnglish << ")\n";
      }
      if (!report.Untranslated.empty()) return 1;
    }
  } catch (const InputError& error) {
    // Printed without the program's name, because these messages can begin with the file and line
    // themselves, as the one NamesTable builds with Place does.
    std::cerr << error.what() << "\n";
    return 1;
  } catch (const ScriptProblemsError& error) {
    // Here the faults came with an exception, so they are placed in the script given by --script
    // when there is no --source; the check command names the chapter's coded script instead.
    Report(o, error.Problems(), o.script);
    return 1;
  } catch (const SheetToolError& error) {
    std::cerr << "parlowen-sheets: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
