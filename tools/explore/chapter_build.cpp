/*
 * Turns one .ink source into a BuiltChapter and translates its coded lines back into readable
 * text. BuildChapter first runs two Node programs that leave the compiled script and the source
 * map in the work folder, then has the sheet tools code the texts, and reads the sheets they wrote
 * back into maps. CodesIn and Readable later work from those maps and the chapter's name alone. A
 * program that fails and a text that cannot be coded both surface as ExploreError.
 */
#include "tools/explore/chapter_build.hpp"

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string_view>
#include <sstream>
#include <utility>

#include "engine/device/process.hpp"
#include "game/localization/composed_line.hpp"
#include "game/story/story_place.hpp"
#include "game/localization/tools/sheet_tools.hpp"

namespace tools::explore {
namespace fs = std::filesystem;
namespace sheets = game::sheets;

namespace {

// Line n of the text ends up at index n - 1, and a final newline adds no empty entry: "a\r\nb\n"
// gives "a" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

void Run(const std::vector<std::string>& arguments, const std::string& what) {
  // An empty status means the program never started; a started one counts as successful only with
  // exit status 0.
  const auto status = engine::RunProgram(arguments);
  if (!status) throw ExploreError(what + ": " + arguments.front() + " could not be started");
  if (*status != 0) {
    throw ExploreError(what + " failed (parlowen-lint and the content build name the mistake)");
  }
}

// Sheet rows "code<TAB>text[<TAB>english]"; "#" rows are notes for translators.
std::map<std::string, std::string> ReadSheet(const std::string& text) {
  std::map<std::string, std::string> rows;
  bool header = true;
  for (const std::string& line : SplitLines(text)) {
    // The exchange has to stay first in the chain: it marks the header as passed on the very first
    // line, whatever that line holds. Behind line.empty(), an empty first line would leave the
    // flag set and the next row would be lost.
    if (std::exchange(header, false) || line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    // Only the middle column is kept: "one_0<TAB>Раз.<TAB>One." stores Раз. under one_0. Without a
    // second tab the text runs to the end of the row. If a code comes twice, emplace keeps the
    // first.
    const size_t end = line.find('\t', tab + 1);
    rows.emplace(line.substr(0, tab), line.substr(tab + 1, end == std::string::npos
                                                              ? std::string::npos
                                                              : end - tab - 1));
  }
  return rows;
}

// Rows "code<TAB>source:line" (the rows of command lines left out: they show no text).
std::map<std::string, int> ReadCodeLines(const std::string& text, const std::string& chapter) {
  std::map<std::string, int> lines;
  for (const std::string& row : SplitLines(text)) {
    // The underscore belongs to the test: without it, rows of chapter_10 would pass as rows of
    // chapter_1.
    if (row.rfind(chapter + "_", 0) != 0) continue;
    const size_t tab = row.find('\t');
    // The last colon is the one before the number, even if the path holds another. It must also
    // come after the tab, or it is not part of the place.
    const size_t colon = row.rfind(':');
    if (tab == std::string::npos || colon == std::string::npos || colon < tab) continue;
    try {
      lines.emplace(row.substr(0, tab), std::stoi(row.substr(colon + 1)));
    } catch (const std::exception&) {
      // A row without a number names no line; the code simply has no place.
    }
  }
  return lines;
}

}  // namespace

std::vector<std::string> KnotsOf(const std::string& compiledScript) {
  return game::KnotsOfScript(compiledScript);
}

BuiltChapter BuildChapter(const fs::path& inkSource, const fs::path& workFolder) {
  BuiltChapter chapter;
  chapter.Name = inkSource.stem().string();
  chapter.SourceName = "chapters/" + inkSource.filename().string();
  const fs::path compiled = workFolder / (chapter.Name + ".json");
  const fs::path sourceMap = workFolder / (chapter.Name + ".source_map.json");
  // Both runs must finish before the block below, which reads the two files they write.
  Run({PARLOWEN_NODE, PARLOWEN_INK_COMPILER, inkSource.string(), "-o", compiled.string()},
      chapter.SourceName + ": compiling");
  Run({PARLOWEN_NODE, PARLOWEN_INK_SOURCE_MAP, inkSource.string(), sourceMap.string()},
      chapter.SourceName + ": mapping its lines");

  // Errors of the sheet tools are turned into ExploreError here, so a caller need not know the
  // types of game::sheets.
  try {
    const std::string sourceText = sheets::ReadTextFile(inkSource);
    const sheets::ChapterSource source(chapter.SourceName, sourceText,
                                       sheets::ReadTextFile(sourceMap));
    const sheets::ChapterFiles files(workFolder / "Translation", chapter.Name);
    const std::string compiledScript = sheets::ReadTextFile(compiled);
    // Writes the coded script, the localization sheet and the source lines to the paths that files
    // names; the three reads below depend on it.
    sheets::ConvertToTxt(compiledScript, files, "", "", {}, &source);
    chapter.CodedScript = sheets::ReadTextFile(files.Code());
    chapter.Texts = ReadSheet(sheets::ReadTextFile(files.Localization()));
    chapter.CodeLines = ReadCodeLines(sheets::ReadTextFile(files.SourceLines()), chapter.Name);
    chapter.SourceLines = SplitLines(sourceText);
    // A function is called, never stood in: it is no place of the graph.
    const std::regex function(R"(^\s*==+\s*function\s+([A-Za-z0-9_]+))");
    std::set<std::string> functions;
    for (const std::string& line : chapter.SourceLines) {
      std::smatch found;
      if (std::regex_search(line, found, function)) functions.insert(found[1].str());
    }
    // The compiler's order is kept. A name is looked up before it is moved, as the move may leave
    // it empty.
    for (std::string& knot : KnotsOf(compiledScript)) {
      if (!functions.count(knot)) chapter.Knots.push_back(std::move(knot));
    }
  } catch (const sheets::ScriptProblemsError& e) {
    std::string message = chapter.SourceName + ": its texts cannot be coded:";
    // Lists each problem in the one message, so an author sees them together and not one per run.
    for (const auto& problem : e.Problems()) {
      message += "\n  " + chapter.SourceName + ":" + std::to_string(problem.Line) + ": " +
                 problem.Message();
    }
    throw ExploreError(message);
  } catch (const sheets::SheetToolError& e) {
    throw ExploreError(e.what());
  }
  return chapter;
}

// Calls `found(begin, size)` for every code of the chapter ("chapter_01_7") in the text.
template <typename Found>
void ForEachCode(const std::string& chapterName, std::string_view text, Found found) {
  const std::string prefix = chapterName + "_";
  for (size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at)) {
    // A code is the prefix and the digits right after it; a prefix without digits is stepped over.
    // As end always lies beyond at, the search moves forward and comes to a stop.
    size_t end = at + prefix.size();
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end > at + prefix.size()) found(at, end - at);
    at = end;
  }
}

std::vector<std::string> BuiltChapter::CodesIn(const std::string& codedText) const {
  std::vector<std::string> codes;
  // Codes come out in the order of the text, and one that occurs twice is listed twice.
  ForEachCode(Name, codedText,
              [&](size_t at, size_t size) { codes.push_back(codedText.substr(at, size)); });
  return codes;
}

std::string BuiltChapter::Readable(const std::string& codedText) const {
  // A code without a text stands for itself, so it stays visible in the result.
  const auto lookUp = [this](std::string_view code) {
    const auto found = Texts.find(std::string(code));
    return found == Texts.end() ? std::string(code) : found->second;
  };
  // Composed pieces are resolved first; the pass below then replaces the bare codes still left in
  // the text.
  const std::string text = game::composed::Compose(codedText, lookUp);
  std::string result;
  size_t last = 0;
  // last marks the end of what is already copied: each call adds the stretch before the code, then
  // its text. With Раз. under one_0, "one_0!" becomes "Раз.!", the final mark coming from the
  // append after the loop. Texts put in here are not searched again.
  ForEachCode(Name, text, [&](size_t at, size_t size) {
    result.append(text, last, at - last);
    result += lookUp(std::string_view(text).substr(at, size));
    last = at + size;
  });
  return result.append(text, last);
}

}  // namespace tools::explore
