#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/localization/tools/sheet_tools.hpp"

// The English column of the sheets. The English texts are authored beside the chapters, one file
// per chapter with rows "Russian text<TAB>English text", and are matched to the sheet rows by their
// Russian text, so that renumbered codes keep their translation.
namespace game::sheets {

// Russian text -> English text, read from an English file. Blank lines and lines beginning with
// "#" are skipped; a row without a tab, with an empty side or with a Russian text given twice is
// a fault, reported as "<path>:<line>: <reason>" in a SheetToolError.
std::map<std::string, std::string> ReadEnglishTexts(const std::string& text,
                                                    const std::string& path);

// What filling the English column found: the Russian texts of the sheets without an English text
// (the chapter is then incomplete), and the English rows no sheet used (stale after an edit).
struct EnglishReport {
  std::vector<std::string> Untranslated;
  std::vector<std::string> Unused;
};

// Writes the English column of the chapter sheet, the chapter-info sheet and the shared names
// sheet from `chapterTexts` (chapter lines, title, description) and `nameTexts` (speaker and chat
// names). A row without English keeps the placeholder and is listed in the report.
EnglishReport FillEnglishColumn(const ChapterFiles& files,
                                const std::map<std::string, std::string>& chapterTexts,
                                const std::map<std::string, std::string>& nameTexts);

}  // namespace game::sheets
