/*
 * Turns a compiled ink script into translation sheets and a coded script in which codes stand for
 * the texts, and checks the result. ScriptTexts lists the script's text elements with the spans to
 * be translated, and ElementAt leads from an element's path back to the JSON string that has to
 * change. ConvertToTxt comes first, as it writes the coded script and the sheets;
 * ReplaceNamesInFile then takes that coded script and puts codes for the speaker names, and
 * CheckCodedChapter compares the outcome with the sheets. The steps hand results on through the
 * files that ChapterFiles names, not through shared variables. ChapterSource is optional and adds
 * .ink line numbers. Failures are thrown as SheetToolError, while CheckCodedChapter returns the
 * mismatches it finds as a list.
 */
#include "game/localization/tools/sheet_tools.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "game/localization/composed_line.hpp"
#include "game/localization/localization_constants.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/localization/tools/script_texts.hpp"
#include "game/localization/translation_sheet.hpp"
#include "ink/hierarchy/printed_hierarchy.hpp"

namespace game::sheets {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

const std::string kTab(LocalizationSheetHelper::ColumnSeparator);
const std::string kNewLine(LocalizationSheetHelper::LineSeparator);
const std::string kUntranslated(LocalizationSheetHelper::UntranslatedPlaceholder);
constexpr std::string_view kAllNamesHeader = "code \t ru \t eng";

std::string Suffixed(const std::string& file, std::string_view suffix, std::string_view extension) {
  return file + std::string(suffix) + std::string(extension);
}

// The result is an ordered_json, which keeps object keys in the order they were read, so a script
// that is parsed, changed and dumped again differs only in the changed strings.
Json ParseScript(const std::string& compiledScript) {
  std::string_view text = compiledScript;
  // A UTF-8 byte order mark is cut off by hand, so that the text handed to the parser begins with
  // the JSON itself.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    throw SheetToolError(std::string("the compiled script is not JSON: ") + e.what());
  }
}

// Spans in the returned items count bytes in item.Text, where runs of blanks are already
// collapsed. They fit that string and not the raw string in the JSON, so callers change a copy of
// item.Text and write the whole of it back.
std::vector<ScriptText> ScriptTexts(const std::string& compiledScript) {
  try {
    return ReadScriptTexts(ink::PrintHierarchy(compiledScript));
  } catch (const ink::HierarchyError& e) {
    throw SheetToolError(e.what());
  }
}

// The JSON element a printed-hierarchy path names.
Json& ElementAt(Json& document, const std::vector<std::string>& path) {
  // The first key is a member of the top object, and the later ones step through ink containers,
  // which are arrays. The path "root", "0", "c-0", "5" leads to
  // document["root"][0].back()["c-0"][5]. The path must come from the hierarchy of this same
  // document, because the non-const operator[] adds a missing element instead of failing.
  Json* current = &document;
  for (size_t i = 0; i < path.size(); ++i) {
    const std::string& key = path[i];
    if (i == 0) {
      current = &(*current)[key];
      continue;
    }
    if (!current->is_array())
      throw SheetToolError("the printed hierarchy names no element at " + key);
    const bool isIndex = !key.empty() && std::all_of(key.begin(), key.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
    if (isIndex) {
      current = &(*current)[std::stoul(key)];
    } else {
      // Ink keeps a container's named children in an object at the end of its array, so a key that
      // is not a number is looked up in the last element.
      current = &current->back()[key];
    }
  }
  return *current;
}

// Puts the separator between rows only, so callers that want the file to end with a line break add
// it themselves. An empty list gives an empty string.
std::string Join(const std::vector<std::string>& rows, const std::string& separator) {
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i) out += separator;
    out += rows[i];
  }
  return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
  auto lines = text::Split(text, "\n");
  for (auto& line : lines) {
    // Files are read in binary mode, so a "\r" from a Windows line ending is still there after the
    // split and would otherwise end up in the last column.
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return lines;
}

std::string Trimmed(std::string_view s) { return text::Trim(s); }

// A chapter's source as the sheets and the game's messages name it: its folder and file name
// ("chapters/chapter_01.ink"), the same on every machine.
std::string SourceName(const ChapterSource& source) {
  fs::path path(source.Name());
  if (!path.has_parent_path()) return path.filename().string();
  return (path.parent_path().filename() / path.filename()).generic_string();
}

}  // namespace

// The base class is initialised before the member, so the message is built from the first problem
// while the list is still intact, and only then is the list moved into place.
ScriptProblemsError::ScriptProblemsError(std::vector<ScriptProblem> problemList)
    : SheetToolError(problemList.empty()
                         ? std::string("script problems")
                         : problemList.front().Reason + ": \"" + problemList.front().Text + "\""),
      problems(std::move(problemList)) {}

ChapterSource ChapterSource::Read(const fs::path& inkSource, const fs::path& sourceMap) {
  return ChapterSource(inkSource.string(), ReadTextFile(inkSource), ReadTextFile(sourceMap));
}

ChapterSource::ChapterSource(std::string sourceName, std::string sourceText,
                             std::string sourceMapJson)
    : name(std::move(sourceName)), lines(SplitLines(sourceText)) {
  Json map;
  try {
    map = Json::parse(sourceMapJson);
  } catch (const Json::exception& e) {
    throw SheetToolError(name + ": the source map is not JSON: " + e.what());
  }
  if (!map.is_object() || !map.contains("texts") || !map["texts"].is_object()) {
    throw SheetToolError(name + ": the source map has no \"texts\" object");
  }
  for (const auto& [path, position] : map["texts"].items()) {
    if (!position.is_array() || position.size() != 2 || !position[0].is_number_integer() ||
        !position[1].is_number_integer()) {
      throw SheetToolError(name + ": the source map gives no [line, column] for " + path);
    }
    positions[path] = {position[0].get<int>(), position[1].get<int>()};
  }
}

std::pair<int, int> ChapterSource::PositionOf(const std::string& inkPath) const {
  auto found = positions.find(inkPath);
  return found == positions.end() ? std::pair{0, 0} : found->second;
}

// Takes the line number as the source map gives it, from 1, and returns an empty text for a number
// outside the file. Tabs become blanks because the result goes into a row of a tab-separated
// sheet.
std::string ChapterSource::LineText(int line) const {
  if (line < 1 || static_cast<size_t>(line) > lines.size()) return {};
  return Trimmed(text::ReplaceAll(lines[static_cast<size_t>(line - 1)], "\t", " "));
}

ChapterFiles::ChapterFiles(fs::path folder, std::string fileName)
    : translationFolder(std::move(folder)), file(std::move(fileName)) {}

// The path methods only build names and touch no disk. A chapter's files lie in a folder called
// after the chapter, and the folders are created when WriteTextFile first writes into them.
fs::path ChapterFiles::Folder() const { return translationFolder / file; }
fs::path ChapterFiles::CollectedDataFolder() const {
  return Folder() / std::string(LocalizationDirectories::PathToFolderCollectedData);
}
fs::path ChapterFiles::Localization() const {
  return Folder() / Suffixed(file, LocalizationFilesSuffixes::LocalizationFileNameSuffix,
                             LocalizationFileExtension::SheetFileExtension);
}
fs::path ChapterFiles::Code() const {
  return Folder() / Suffixed(file, LocalizationFilesSuffixes::CodeFileNameSuffix,
                             LocalizationFileExtension::ConvertedFileExtension);
}
fs::path ChapterFiles::ChapterInfo() const {
  return Folder() / Suffixed(file, LocalizationFilesSuffixes::ChapterInfoFileNameSuffix,
                             LocalizationFileExtension::SheetFileExtension);
}
fs::path ChapterFiles::Variables() const {
  return Folder() / Suffixed(file, LocalizationFilesSuffixes::VariablesFileNameSuffix,
                             LocalizationFileExtension::SheetFileExtension);
}
fs::path ChapterFiles::AllNames() const {
  return CollectedDataFolder() / Suffixed(file, LocalizationFilesSuffixes::AllNamesFileNameSuffix,
                                          LocalizationFileExtension::SheetFileExtension);
}
fs::path ChapterFiles::MethodsNames() const {
  return CollectedDataFolder() / Suffixed(file,
                                          LocalizationFilesSuffixes::MethodNamesFileNameSuffix,
                                          LocalizationFileExtension::SheetFileExtension);
}
fs::path ChapterFiles::CodeNames() const {
  return CollectedDataFolder() / Suffixed(file, LocalizationFilesSuffixes::CodeNamesFileNameSuffix,
                                          LocalizationFileExtension::SheetFileExtension);
}
fs::path ChapterFiles::CollectedMethodData() const {
  return CollectedDataFolder() / Suffixed(file,
                                          LocalizationFilesSuffixes::CollectedMethodsDataFileSuffix,
                                          LocalizationFileExtension::SheetFileExtension);
}
fs::path ChapterFiles::SourceLines() const {
  return Folder() / Suffixed(file, LocalizationFilesSuffixes::SourceLinesFileNameSuffix,
                             LocalizationFileExtension::SheetFileExtension);
}
// This sheet lies in the translation folder itself, beside the chapter folders, since the chapters
// share it. SaveNamesInFile therefore merges into it and does not start it afresh.
fs::path ChapterFiles::SharedNames() const {
  return translationFolder /
         (std::string(LocalizationFilesSuffixes::LocalizationNamesFileNameSuffix) +
          std::string(LocalizationFileExtension::SheetFileExtension));
}

// Binary mode returns the bytes as they are, line endings included. An empty file gives an empty
// string: inserting an empty buffer marks only the string stream as failed, and that stream is not
// tested.
std::string ReadTextFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SheetToolError("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Errors from creating the folder or removing the old file are ignored here, because a real
// obstacle shows when the file is opened. Removing first means the text goes into a new file
// instead of through an existing link.
void WriteTextFile(const fs::path& path, const std::string& text) {
  std::error_code error;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  fs::remove(path, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw SheetToolError("cannot write " + path.string());
  out << text;
  // Buffered output may reach the disk only on closing, so the stream is closed before the second
  // check; a full disk would otherwise go unnoticed.
  out.close();
  if (!out) throw SheetToolError("cannot write " + path.string());
}

// Works in four steps: collect the problems, number the distinct texts, put codes into a copy of
// the JSON, and write the files. The chapter sheet is written anew with the placeholder in its
// English column, so the English texts have to be filled in after this call.
void ConvertToTxt(const std::string& compiledScript, const ChapterFiles& files,
                  const std::string& ruChapterName, const std::string& ruChapterDescription,
                  const std::vector<CharacterTemplate>& characters, const ChapterSource* source) {
  auto texts = ScriptTexts(compiledScript);
  auto lineOf = [&](const ScriptText& item) {
    return source ? source->PositionOf(item.InkPath()).first : 0;
  };
  std::vector<ScriptProblem> problems;
  for (const auto& item : texts) {
    if (!item.Parts.Problem.empty())
      problems.push_back({item.Text, item.Parts.Problem, lineOf(item)});
    // The tab separates the sheet's columns, so a text holding one would push its translation into
    // the wrong column.
    if (item.Text.find('\t') != std::string::npos)
      problems.push_back({item.Text, "a text holds a tab", lineOf(item)});
  }
  // Thrown before the first write, with all problems at once, so a script that cannot be converted
  // leaves the chapter's files as they were.
  if (!problems.empty()) throw ScriptProblemsError(std::move(problems));

  // One code per distinct text, in the order the texts first appear; the source line of its first
  // appearance, and whether that line is put together from pieces (then the sheet shows it).
  struct Collected {
    std::string Text;
    int Line = 0;
    bool Piece = false;
  };
  std::vector<Collected> collected;
  std::unordered_map<std::string, size_t> indexOf;
  for (const auto& item : texts) {
    for (const auto& span : item.Parts.Texts) {
      std::string piece = item.Text.substr(span.Offset, span.Length);
      // The index stored for a text is its place in `collected`, and emplace refuses a text
      // already seen. In "chapter_01" the texts "Да", "Нет", "Да" get chapter_01_0, chapter_01_1
      // and again chapter_01_0. A new text in the middle of a chapter therefore shifts the codes
      // after it.
      if (indexOf.emplace(piece, collected.size()).second)
        collected.push_back({piece, lineOf(item), !item.Whole()});
    }
  }
  auto codeOf = [&](const std::string& piece) {
    return files.File() + "_" + std::to_string(indexOf.at(piece));
  };

  Json document = ParseScript(compiledScript);
  // The lines of each command as the coded script holds it, so that the game names the .ink place
  // of a command it cannot carry out.
  std::vector<std::pair<std::string, std::vector<int>>> commandLines;
  std::unordered_map<std::string, size_t> commandIndex;
  for (const auto& item : texts) {
    std::string text = item.Text;
    auto spans = item.Parts.Texts;
    // Replacement runs from the last span to the first, because a code seldom has the length of
    // its text and would move the offsets behind it. The pieces are cut from item.Text, which
    // stays unchanged.
    std::sort(spans.begin(), spans.end(),
              [](const TextSpan& a, const TextSpan& b) { return a.Offset > b.Offset; });
    for (const auto& span : spans) {
      std::string code = codeOf(item.Text.substr(span.Offset, span.Length));
      // A piece is joined with others when the story runs, so its code is marked to be found
      // inside the finished line. A whole line is its own code and needs no mark.
      text.replace(span.Offset, span.Length, item.Whole() ? code : composed::Mark(code));
    }
    // In compiled ink a string beginning with "^" is text, so the prefix has to be put back.
    // Elements without a span are written too, which carries their collapsed blanks into the coded
    // script.
    ElementAt(document, item.Path) = "^" + text;
    const std::string command = Trimmed(text);
    if (!command.empty() && command[0] == '$' && lineOf(item) > 0) {
      // The key is the command after its texts have become codes. The map stores positions in
      // `commandLines`, so the rows keep the order in which the commands first appear.
      auto [at, added] = commandIndex.emplace(command, commandLines.size());
      if (added) commandLines.push_back({command, {}});
      commandLines[at->second].second.push_back(lineOf(item));
    }
  }

  std::vector<std::string> rows;
  std::vector<std::string> header(LocalizationSheetHelper::TopStringsArray.begin(),
                                  LocalizationSheetHelper::TopStringsArray.end());
  rows.push_back(Join(header, kTab));
  int shownLine = 0;
  for (const auto& piece : collected) {
    if (source && piece.Piece && piece.Line > 0 && piece.Line != shownLine) {
      rows.push_back(std::string(LocalizationSheetHelper::CommentMark) + " " + SourceName(*source) +
                     ":" + std::to_string(piece.Line) + ": " + source->LineText(piece.Line));
      shownLine = piece.Line;
    }
    rows.push_back(codeOf(piece.Text) + kTab + piece.Text + kTab + kUntranslated);
  }
  WriteTextFile(files.Localization(), Join(rows, kNewLine) + kNewLine);
  // Dumps on one line with Cyrillic left as UTF-8, not as escapes. The strict handler throws on
  // invalid UTF-8 instead of altering the text, and it does so before the coded script is opened
  // for writing.
  WriteTextFile(files.Code(), document.dump(-1, ' ', false, Json::error_handler_t::strict));
  if (source) {
    std::string places;
    for (const auto& piece : collected) {
      if (piece.Line > 0)
        places += codeOf(piece.Text) + kTab + SourceName(*source) + ":" +
                  std::to_string(piece.Line) + kNewLine;
    }
    // A command written on several lines is named at the first, with the others after it.
    for (const auto& [command, lines] : commandLines) {
      places += command + kTab + SourceName(*source) + ":" + std::to_string(lines.front());
      for (size_t i = 1; i < lines.size(); ++i)
        places += (i == 1 ? " (also " : ", ") + std::to_string(lines[i]);
      places += std::string(lines.size() > 1 ? ")" : "") + kNewLine;
    }
    WriteTextFile(files.SourceLines(), places);
  }
  SaveChapterInfoToTxt(files, ruChapterName, ruChapterDescription);
  // Takes the compiled script as it came in, where the speakers still stand under their names.
  CollectAllNames(compiledScript, files, characters);
}

// An existing file is left alone and false is returned, so translations entered there survive a
// new conversion. A changed title or description therefore reaches the sheet only once the old
// file is gone.
bool SaveChapterInfoToTxt(const ChapterFiles& files, const std::string& chapterName,
                          const std::string& chapterDescription) {
  if (fs::exists(files.ChapterInfo())) return false;
  auto orPlaceholder = [](const std::string& s) { return Trimmed(s).empty() ? kUntranslated : s; };
  std::string text = files.File() + kTab + orPlaceholder(chapterName) + kTab + kUntranslated +
                     kNewLine + files.File() + "_description" + kTab +
                     orPlaceholder(chapterDescription) + kTab + kUntranslated + kNewLine;
  WriteTextFile(files.ChapterInfo(), text);
  return true;
}

void CollectAllNames(const std::string& compiledScript, const ChapterFiles& files,
                     const std::vector<CharacterTemplate>& characters) {
  std::set<std::string> names;  // std::string compares bytes: ordinal order for UTF-8 text
  for (const auto& item : ScriptTexts(compiledScript)) {
    for (const auto& span : item.Parts.Names) {
      std::string name = item.Text.substr(span.Offset, span.Length);
      // The line reader leaves the narrator out before a ":", but not as the member of
      // ChatSendImage, so the name is tested again here.
      if (name.find("narrator") == std::string::npos) names.insert(name);
    }
  }
  std::vector<std::string> rows{std::string(kAllNamesHeader)};
  for (const auto& name : names) {
    std::string code;
    // The first character whose name matches exactly gives the code. A name without a template
    // keeps an empty code column.
    for (const auto& character : characters) {
      if (character.CharacterName == name) {
        code = character.CharacterTag;
        break;
      }
    }
    rows.push_back(code + kTab + name + kTab);
  }
  WriteTextFile(files.AllNames(), Join(rows, kNewLine) + kNewLine);
  std::vector<std::string> tags;
  for (const auto& character : characters) tags.push_back(character.CharacterTag);
  WriteTextFile(files.MethodsNames(), Join(tags, kNewLine) + (tags.empty() ? "" : kNewLine));
}

// Writes the layout of CollectAllNames, header included, so ReadAllNames can read the file
// whichever of the two wrote it last.
void ReSaveAllNames(const ChapterFiles& files, const std::vector<std::string>& codeNames,
                    const std::vector<std::string>& ruNames,
                    const std::vector<std::string>& /*engNames*/) {
  if (codeNames.size() != ruNames.size())
    throw SheetToolError("ReSaveAllNames: as many codes as names are needed");
  std::string text(kAllNamesHeader);
  for (size_t i = 0; i < codeNames.size(); ++i)
    text += kNewLine + codeNames[i] + kTab + ruNames[i] + kTab;
  WriteTextFile(files.AllNames(), text + kNewLine);
}

std::vector<std::string> ChatTitleCodes(const std::string& compiledScript) {
  std::vector<std::string> titles;
  for (const auto& item : ScriptTexts(compiledScript)) {
    for (const auto& span : item.Parts.Chats) {
      std::string title = ChatTitleCode(item.Text.substr(span.Offset, span.Length));
      // A linear search in the list keeps the titles in order of first appearance, which a sorted
      // set would lose.
      if (std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(title);
    }
  }
  return titles;
}

std::vector<NameRow> ReadAllNames(const ChapterFiles& files) {
  std::vector<NameRow> rows;
  auto lines = SplitLines(ReadTextFile(files.AllNames()));
  // Starts at 1 to step over the header row. Rows without a tab are passed over, while a row with
  // an empty code is returned, so the caller sees which names still lack one.
  for (size_t i = 1; i < lines.size(); ++i) {
    if (Trimmed(lines[i]).empty()) continue;
    auto tab = lines[i].find('\t');
    if (tab == std::string::npos) continue;
    auto rest = lines[i].substr(tab + 1);
    rows.push_back({Trimmed(lines[i].substr(0, tab)), Trimmed(rest.substr(0, rest.find('\t')))});
  }
  return rows;
}

// Expects the script after ConvertToTxt, with the narrative texts already turned into codes. The
// replacement covers the whole text of an element, so it also reaches names inside command
// parameters, and it would change names within the narration if that were still there.
void ReplaceNamesInFile(const std::string& codedScript, const ChapterFiles& files,
                        const std::string& namesText) {
  std::vector<std::pair<std::string, std::string>> names;  // code, name
  for (const auto& line : SplitLines(namesText)) {
    if (Trimmed(line).empty()) continue;
    auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    auto rest = line.substr(tab + 1);
    std::string name = Trimmed(rest.substr(0, rest.find('\t')));
    if (name.empty()) continue;
    names.emplace_back(Trimmed(line.substr(0, tab)), name);
  }
  Json document = ParseScript(codedScript);
  for (const auto& item : ScriptTexts(codedScript)) {
    std::string text = item.Text;
    for (const auto& [code, name] : names) text = text::ReplaceAll(text, name, code);
    ElementAt(document, item.Path) = "^" + text;
  }
  WriteTextFile(files.Code(), document.dump(-1, ' ', false, Json::error_handler_t::strict));
  // The command rows of the source lines name each command as the coded script holds it, so a
  // command with a speaker in it is found again once the names are codes.
  if (fs::exists(files.SourceLines())) {
    std::string places;
    for (std::string line : SplitLines(ReadTextFile(files.SourceLines()))) {
      if (line.empty()) continue;
      const size_t tab = line.find('\t');
      // Only the part before the tab is rewritten, so the source place after it stays as it was.
      // Rows of text codes do not begin with "$" and are copied unchanged.
      if (line[0] == '$' && tab != std::string::npos) {
        std::string command = line.substr(0, tab);
        for (const auto& [code, name] : names) command = text::ReplaceAll(command, name, code);
        line = command + line.substr(tab);
      }
      places += line + kNewLine;
    }
    WriteTextFile(files.SourceLines(), places);
  }
}

// Writes the chapter's own list of codes and names, then adds to the shared sheet the codes it
// lacks. Rows already there are kept as they stand, English included, and the returned warnings
// name the rows that were dropped.
std::vector<std::string> SaveNamesInFile(const ChapterFiles& files,
                                         const std::vector<std::string>& nameCodes,
                                         const std::vector<std::string>& nameRu) {
  if (nameCodes.size() != nameRu.size())
    throw SheetToolError("SaveNamesInFile: as many codes as names are needed");
  std::vector<std::string> rows;
  for (size_t i = 0; i < nameCodes.size(); ++i) rows.push_back(nameCodes[i] + kTab + nameRu[i]);
  WriteTextFile(files.CodeNames(), Join(rows, kNewLine));

  std::vector<std::string> warnings;
  std::vector<std::string> sheetLines;
  std::set<std::string> known;
  if (fs::exists(files.SharedNames())) {
    for (const auto& line : SplitLines(ReadTextFile(files.SharedNames()))) {
      if (Trimmed(line).empty()) continue;
      auto columns = Trimmed(line).find('\t');
      if (columns == std::string::npos) {
        warnings.push_back("names sheet: a row without a name is skipped: " + line);
        continue;
      }
      known.insert(Trimmed(line.substr(0, line.find('\t'))));
      sheetLines.push_back(line);
    }
  }
  for (size_t i = 0; i < nameCodes.size(); ++i) {
    // The insert fails for a code already in the sheet and for one repeated in `nameCodes`, so the
    // first row for a code wins. A new Russian name for a known code does not change the shared
    // sheet.
    if (!known.insert(nameCodes[i]).second) continue;
    sheetLines.push_back(nameCodes[i] + kTab + nameRu[i] + kTab);
  }
  WriteTextFile(files.SharedNames(), Join(sheetLines, kNewLine) + kNewLine);
  return warnings;
}

// Makes one table for each of three commands, listing the distinct parameter sets the script uses.
// A command that goes on in inline logic, without its closing ")$" in the same text, is not parsed
// and does not appear.
void CollectMethodsData(const std::string& compiledScript, const ChapterFiles& files) {
  struct Section {
    std::string Command;
    std::vector<std::string_view> Columns;
    std::vector<std::string> Rows;
    std::set<std::string> Seen;
  };
  std::vector<Section> sections = {
      {"SetCharacter",
       {LocalizationSheetHelper::CharacterMethodLines.begin(),
        LocalizationSheetHelper::CharacterMethodLines.end()},
       {},
       {}},
      {"SetBackground",
       {LocalizationSheetHelper::BackgroundMethodLines.begin(),
        LocalizationSheetHelper::BackgroundMethodLines.end()},
       {},
       {}},
      {"SetChat",
       {LocalizationSheetHelper::ChatMethodLines.begin(),
        LocalizationSheetHelper::ChatMethodLines.end()},
       {},
       {}},
  };
  for (const auto& item : ScriptTexts(compiledScript)) {
    if (item.Text.find('$') == std::string::npos) continue;
    auto call = ParseCommand(item.Text);
    if (!call) continue;
    for (auto& section : sections) {
      if (section.Command != call->Name) continue;
      auto pieces = SplitParameters(call->Parameters, section.Columns.size());
      // SplitParameters joins surplus pieces into the last column, and this line fills missing
      // ones with empty texts, so each row has as many cells as the header. With three columns
      // "a,b,c,d" becomes "a", "b", "c, d", and "a" becomes "a" and two empty cells.
      pieces.resize(section.Columns.size());
      std::string row = Join(pieces, kTab);
      if (section.Seen.insert(row).second) section.Rows.push_back(row);
    }
  }
  std::string text = "Method Names" + kNewLine;
  for (const auto& section : sections) {
    std::vector<std::string> columns(section.Columns.begin(), section.Columns.end());
    text += kNewLine + section.Command + kNewLine + Join(columns, kTab) + kNewLine;
    for (const auto& row : section.Rows) text += row + kNewLine;
  }
  WriteTextFile(files.CollectedMethodData(), text);
}

// Ink declares its globals in a container named "global decl", held by the object that ends the
// root array. Among its instructions the "VAR=" objects carry the names; the values pushed before
// them are passed over. A script without that container gives an empty list.
std::vector<std::string> GlobalVariableNames(const std::string& compiledScript) {
  Json document = ParseScript(compiledScript);
  std::vector<std::string> names;
  if (!document.contains("root") || !document["root"].is_array() || document["root"].empty())
    return names;
  const Json& terminal = document["root"].back();
  // The const operator[] must not be used with a missing key, so the key is tested before the loop
  // reads it.
  if (!terminal.is_object() || !terminal.contains("global decl")) return names;
  for (const auto& element : terminal["global decl"]) {
    if (element.is_object() && element.contains("VAR=") && element["VAR="].is_string()) {
      names.push_back(element["VAR="].get<std::string>());
    }
  }
  return names;
}

void GetVariables(const std::string& compiledScript, const ChapterFiles& files) {
  std::vector<std::string> kept;
  for (auto& name : GlobalVariableNames(compiledScript)) {
    // Names holding "l_" at any position are left out of the variables sheet.
    if (name.find("l_") == std::string::npos) kept.push_back(name);
  }
  WriteTextFile(files.Variables(), Join(kept, kNewLine));
}

// Meant for the script after names have been replaced, since speakers are looked up by code. Codes
// of both sheets are counted together, so one that stands in both is reported as given twice, and
// a name or chat title may be found in either. Faults of the sheets come first in the list,
// without a script text.
std::vector<ScriptProblem> CheckCodedChapter(const std::string& codedScript,
                                             const std::string& chapterSheet,
                                             const std::string& namesSheet,
                                             const ChapterSource* source) {
  std::vector<ScriptProblem> problems;
  std::map<std::string, int> codes;
  for (const auto* sheet : {&chapterSheet, &namesSheet}) {
    for (const auto& row : ParseTranslationSheet(*sheet)) ++codes[row.Code];
  }
  for (const auto& [code, count] : codes) {
    if (count > 1)
      problems.push_back(
          {"", "the code \"" + code + "\" is given " + std::to_string(count) + " times"});
  }
  for (const auto& item : ScriptTexts(codedScript)) {
    const int line = source ? source->PositionOf(item.InkPath()).first : 0;
    auto fault = [&](const std::string& reason) { problems.push_back({item.Text, reason, line}); };
    if (!item.Parts.Problem.empty()) fault(item.Parts.Problem);
    for (const auto& span : item.Parts.Texts) {
      std::string code = item.Text.substr(span.Offset, span.Length);
      // A piece keeps its marks inside the span when the tools marked it.
      std::string bare =
          composed::Compose(code, [](std::string_view inner) { return std::string(inner); });
      if (!codes.count(bare)) fault("no sheet holds the text code \"" + bare + "\"");
    }
    for (const auto& span : item.Parts.Names) {
      std::string code = item.Text.substr(span.Offset, span.Length);
      if (!codes.count(code)) fault("no sheet holds the name code \"" + code + "\"");
    }
    for (const auto& span : item.Parts.Chats) {
      std::string code = ChatTitleCode(item.Text.substr(span.Offset, span.Length));
      if (!codes.count(code)) fault("no sheet holds the chat title \"" + code + "\"");
    }
  }
  return problems;
}

// Finds the first line holding the text, and failing that the first half of it, then the first
// quarter, since the source may write the end differently. A text of 20 bytes is tried with 20, 10
// and 5 bytes; once a needle under 8 bytes has failed, the search ends with 0. Halving may cut a
// Cyrillic letter in two, which does no harm because the search compares bytes.
int SourceLineOf(const std::string& sourceText, const std::string& text) {
  const auto lines = SplitLines(sourceText);
  for (std::string needle = Trimmed(text); !needle.empty(); needle.resize(needle.size() / 2)) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(needle) != std::string::npos) return static_cast<int>(i + 1);
    }
    if (needle.size() < 8) break;
  }
  return 0;
}

}  // namespace game::sheets
