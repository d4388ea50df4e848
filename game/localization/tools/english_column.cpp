/*
 * Fills the English column of a chapter's sheets from lists of Russian and English pairs.
 * ReadEnglishTexts turns such a list into a map, and FillEnglishColumn rewrites the sheets in
 * place with it. Rows are matched by their Russian text and not by their code, so one pair serves
 * every row with the same wording.
 */
#include "game/localization/tools/english_column.hpp"

#include <set>
#include <sstream>

#include "game/localization/localization_constants.hpp"
#include "game/localization/string_utilities.hpp"

namespace game::sheets {
namespace {

const std::string kTab(LocalizationSheetHelper::ColumnSeparator);
const std::string kUntranslated(LocalizationSheetHelper::UntranslatedPlaceholder);

// Drops the "\r" of Windows line ends, which would otherwise stick to the last cell. A line break
// at the end of the text adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Empty cells are kept, so a row with n tabs has n + 1 cells: "a<TAB><TAB>b" gives "a", "" and
// "b".
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  for (size_t start = 0;;) {
    auto tab = row.find('\t', start);
    cells.push_back(row.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

// Rewrites a sheet whose rows are "code<TAB>Russian<TAB>English": the third cell becomes the
// English of the second. `skipFirst` keeps a header row as it is; comment rows stay as they are.
std::string Translated(const std::string& sheet, bool skipFirst,
                       const std::map<std::string, std::string>& english,
                       std::set<std::string>& used, std::vector<std::string>& untranslated) {
  std::string out;
  bool first = true;
  for (const auto& row : Lines(sheet)) {
    auto cells = Cells(row);
    // With start position 0, rfind can match only at the beginning of the row, so a "#" further in
    // does not make a comment.
    const bool comment = row.rfind(LocalizationSheetHelper::CommentMark, 0) == 0;
    if ((first && skipFirst) || comment || cells.size() < 2 || row.empty()) {
      out += row + "\n";
      first = false;
      continue;
    }
    first = false;
    auto found = english.find(cells[1]);
    // The placeholder is written whenever no pair is found, also over an English text the row had
    // before: the lists, not the sheet, are the source of the translations.
    std::string column = kUntranslated;
    if (found != english.end()) {
      column = found->second;
      used.insert(cells[1]);
    } else {
      untranslated.push_back(cells[1]);
    }
    // Rebuilt from the first two cells alone, so a row that had no third cell gains one.
    out += cells[0] + kTab + cells[1] + kTab + column + "\n";
  }
  return out;
}

}  // namespace

std::map<std::string, std::string> ReadEnglishTexts(const std::string& text,
                                                    const std::string& path) {
  std::map<std::string, std::string> texts;
  // Faults are gathered rather than thrown at once, so that one run names every bad row.
  std::string faults;
  int number = 0;
  for (const auto& line : Lines(text)) {
    // Counted before comments and blank lines are skipped, so the number is the line's place in
    // the file.
    ++number;
    // The blank test comes first, as front() may not be called on an empty line.
    if (game::text::Trim(line).empty() || line.front() == '#') continue;
    auto fault = [&](const std::string& reason) {
      faults += path + ":" + std::to_string(number) + ": " + reason + "\n";
    };
    auto cells = Cells(line);
    if (cells.size() != 2) {
      fault("a row is \"Russian<TAB>English\", this one has " + std::to_string(cells.size()) +
            " cells");
      continue;
    }
    std::string russian = game::text::Trim(cells[0]);
    std::string english = game::text::Trim(cells[1]);
    if (russian.empty() || english.empty()) {
      fault("a row needs both the Russian and the English text");
      continue;
    }
    // emplace leaves the first pair in the map, but the repeated text still makes the read fail
    // below.
    if (!texts.emplace(russian, english).second)
      fault("the Russian text is given twice: \"" + russian + "\"");
  }
  if (!faults.empty()) {
    faults.pop_back();
    throw SheetToolError(faults);
  }
  return texts;
}

EnglishReport FillEnglishColumn(const ChapterFiles& files,
                                const std::map<std::string, std::string>& chapterTexts,
                                const std::map<std::string, std::string>& nameTexts) {
  EnglishReport report;
  // Shared by the chapter's two sheets: a text counts as used when either of them holds it.
  std::set<std::string> used;
  // Only this sheet is read as having a header row; in the two below, the first row is translated
  // like the others.
  WriteTextFile(files.Localization(), Translated(ReadTextFile(files.Localization()), true,
                                                 chapterTexts, used, report.Untranslated));
  WriteTextFile(files.ChapterInfo(), Translated(ReadTextFile(files.ChapterInfo()), false,
                                                chapterTexts, used, report.Untranslated));
  // The names sheet is shared by every chapter; its unused rows belong to the other chapters.
  std::set<std::string> namesUsed;
  WriteTextFile(files.SharedNames(), Translated(ReadTextFile(files.SharedNames()), false, nameTexts,
                                                namesUsed, report.Untranslated));
  // The map is walked in key order, so the unused texts come out sorted.
  for (const auto& [russian, english] : chapterTexts) {
    if (!used.count(russian)) report.Unused.push_back(russian);
  }
  return report;
}

}  // namespace game::sheets
