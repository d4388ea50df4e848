#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/tools/sheet_tools.hpp"

// What the sheet tools accept as input, checked before anything is written: every fault is an
// InputError whose message is "file:line: reason", as compilers print, so the content build stops
// at the right place and an editor can jump to it.
namespace game::sheets {

class InputError : public SheetToolError {
 public:
  using SheetToolError::SheetToolError;
};

// "file:line: reason" (line 0 leaves the line out).
std::string Place(const std::string& file, int line, const std::string& reason);

// A tab-separated table: its rows, each with its line (from 1) and its cells.
struct TableRow {
  int Line = 0;
  std::vector<std::string> Cells;
};

// The shape a table must have.
struct TableShape {
  size_t MinColumns = 2;
  size_t MaxColumns = 2;
  // What a row holds, for the messages: "code<TAB>name".
  std::string RowForm;
  // The first row is a header and is not a row of the table.
  bool Header = false;
  // Rows that begin with "#" are notes and are left out (translation sheets).
  bool Comments = false;
  // The column no two rows may share, and whether it may be empty (the all-names file keys its
  // rows by name; a name may still lack its code there).
  size_t KeyColumn = 0;
  bool KeyRequired = true;
};

// Reads a table: refuses NUL bytes, text that is not UTF-8, rows with too few or too many
// columns, an empty key (the code, column 1, unless the shape says otherwise) and a key given
// twice. Blank lines are skipped; a "\r" before a line break is dropped; cells are trimmed.
std::vector<TableRow> ReadTable(const std::string& file, std::string_view text,
                                const TableShape& shape);

// The same for a file on disk (a missing file is an InputError too).
std::vector<TableRow> ReadTableFile(const std::filesystem::path& path, const TableShape& shape);

// The shapes of the tools' tables.
TableShape NamesTableShape();    // content/names.txt, code-names files: code<TAB>name
TableShape AllNamesShape();      // <file>_all_names.txt: header, then code<TAB>name<TAB>
TableShape SharedNamesShape();   // localization_names.txt: code<TAB>name[<TAB>]
TableShape ChapterSheetShape();  // <file>_localization.txt: header, notes, code<TAB>ru[<TAB>eng]

// A compiled chapter script read from disk: JSON (UTF-8, no NUL), an object with a "root"
// container; a JSON fault is placed at its line.
std::string ReadCompiledScript(const std::filesystem::path& path);

// A text given on the command line that becomes one cell of a sheet (a title, a description):
// no tab, no line break, UTF-8.
void CheckCellText(const std::string& option, const std::string& text);

// The first fault of a text as UTF-8 ("a NUL byte", "not UTF-8"), with its line; empty when none.
struct TextFault {
  int Line = 0;
  std::string Reason;
};
TextFault FirstTextFault(std::string_view text);

}  // namespace game::sheets
