/*
 * Warns about texts in the built sheets that still lack English. Sheets are read whole into rows,
 * split at tabs and judged by one shared test of the third column. Chapter findings take their
 * line from a map of codes read beside the sheet, name findings from a search of names.txt.
 * Findings are only appended to the caller's list, and a missing sheet adds none.
 */
#include "tools/lint/translation_lint.hpp"

#include <fstream>
#include <map>
#include <sstream>

namespace tools::lint {
namespace fs = std::filesystem;

namespace {

// The sheets' placeholder of a text nobody translated yet.
constexpr const char* kPlaceholder = "translation";

// `found` tells a file that can't be opened from an empty one, since both return no rows.
std::vector<std::string> Lines(const fs::path& file, bool& found) {
  std::ifstream in(file, std::ios::binary);
  found = static_cast<bool>(in);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // Binary mode keeps the '\r' of CRLF files; left in place it would cling to the last column
    // and defeat the placeholder comparison.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

// A trailing empty field is dropped: "a\tb\t" gives two columns and an empty row gives none, so
// callers check the size before indexing.
std::vector<std::string> Columns(const std::string& row) {
  std::vector<std::string> columns;
  std::istringstream in(row);
  for (std::string column; std::getline(in, column, '\t');) columns.push_back(column);
  return columns;
}

// Fewer than three columns also covers an English cell left empty at the end of its row, which
// Columns drops.
bool Untranslated(const std::vector<std::string>& columns) {
  if (columns.size() < 3) return true;
  const std::string& english = columns[2];
  return english.find_first_not_of(" \t") == std::string::npos || english == kPlaceholder;
}

}  // namespace

void LintTranslations(const fs::path& content, const fs::path& translation,
                      const std::vector<std::string>& chapters, std::vector<Finding>& findings) {
  for (const std::string& chapter : chapters) {
    bool found = false;
    const auto sheet = Lines(translation / chapter / (chapter + "_localization.txt"), found);
    if (!found) continue;
    std::map<std::string, int> sourceLines;
    bool mapped = false;
    for (const std::string& row : Lines(translation / chapter / (chapter + "_source_lines.txt"),
                                        mapped)) {
      const auto columns = Columns(row);
      // The number follows the last colon, so "a:b.ink:42" gives 42 even with a colon in the path.
      const size_t colon = columns.size() == 2 ? columns[1].rfind(':') : std::string::npos;
      if (colon == std::string::npos) continue;
      sourceLines[columns[0]] = std::atoi(columns[1].c_str() + colon + 1);
    }
    const std::string source = (content / "chapters" / (chapter + ".ink")).generic_string();
    for (size_t i = 1; i < sheet.size(); ++i) {  // row 0 is the header
      if (sheet[i].empty() || sheet[i][0] == '#') continue;
      const auto columns = Columns(sheet[i]);
      if (columns.size() < 2 || !Untranslated(columns)) continue;
      const auto line = sourceLines.find(columns[0]);
      findings.push_back({source, line == sourceLines.end() ? 0 : line->second, 1,
                          Severity::Warning,
                          "untranslated: " + columns[0] + " «" + columns[1] +
                              "» has no English text (add a row \"Russian<TAB>English\" to "
                              "english/" + chapter + ".txt)"});
    }
  }

  bool found = false;
  const auto names = Lines(translation / "localization_names.txt", found);
  if (!found) return;
  bool listed = false;
  const auto table = Lines(content / "names.txt", listed);
  for (const std::string& row : names) {
    const auto columns = Columns(row);
    if (columns.size() < 2 || columns[0].empty() || !Untranslated(columns)) continue;
    int line = 0;
    for (size_t i = 0; i < table.size(); ++i) {
      // The tab makes the whole first column match, so "Ann" doesn't hit "Anna". Among duplicates
      // the last row wins.
      if (table[i].rfind(columns[0] + "\t", 0) == 0) line = static_cast<int>(i + 1);
    }
    findings.push_back({(content / "names.txt").generic_string(), line, 1, Severity::Warning,
                        "untranslated: the name " + columns[0] + " «" + columns[1] +
                            "» has no English text (add a row \"Russian<TAB>English\" to "
                            "english/names.txt)"});
  }
}

}  // namespace tools::lint
