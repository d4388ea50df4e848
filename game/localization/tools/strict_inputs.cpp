/*
 * Loads tab-separated sheets and compiled scripts strictly: the first fault ends the read with an
 * InputError naming the file and, where there is one, the line. Bytes are checked before any
 * parsing, so the later steps can count on UTF-8 without NUL bytes. One row loop serves all the
 * sheets, and a TableShape passed to it carries what differs between them. No state is kept
 * between calls.
 */
#include "game/localization/tools/strict_inputs.hpp"

#include <map>
#include <nlohmann/json.hpp>

#include "game/localization/string_utilities.hpp"

namespace game::sheets {
namespace {

// The length of the UTF-8 sequence at `at`, or 0 when it is malformed (overlong forms,
// surrogates and code points past U+10FFFF included).
size_t SequenceLength(std::string_view text, size_t at) {
  // The cast matters where char is signed: bytes from 0x80 up would be negative and pass the ASCII
  // test below.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Only the second byte's range narrows. E0 80 80 would be an overlong NUL, ED A0 80 the
    // surrogate U+D800, and F4 90 80 80 would be U+110000.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the continuation bytes are read, as a sequence cut off by the end of the text
  // would be read past its end.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

// Counts from 1. An offset on a line break belongs to the line it ends, and one past the end gives
// the last line.
int LineAt(std::string_view text, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') ++line;
  }
  return line;
}

}  // namespace

std::string Place(const std::string& file, int line, const std::string& reason) {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}

TextFault FirstTextFault(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    // NUL is valid one-byte UTF-8, so SequenceLength would let it through.
    if (text[i] == '\0') return {LineAt(text, i), "holds a NUL byte (a binary file?)"};
    size_t length = SequenceLength(text, i);
    if (length == 0) return {LineAt(text, i), "is not UTF-8 text"};
    i += length;
  }
  // An empty Reason means no fault; callers test that and not the line.
  return {};
}

std::vector<TableRow> ReadTable(const std::string& file, std::string_view text,
                                const TableShape& shape) {
  if (auto fault = FirstTextFault(text); !fault.Reason.empty())
    throw InputError(Place(file, fault.Line, fault.Reason));
  // The mark would otherwise stick to the first cell. It holds no line break, so line numbers stay
  // right.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<TableRow> rows;
  std::map<std::string, int> firstLineOf;
  bool headerSeen = !shape.Header;
  int line = 0;
  for (size_t start = 0; start <= text.size();) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++line;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (text::IsBlankOrEmpty(raw)) {
      if (end == text.size()) break;
      continue;
    }
    // The header is the first row that is not blank, whatever it holds; its columns are not
    // checked.
    if (!headerSeen) {
      headerSeen = true;
      continue;
    }
    if (shape.Comments && text::TrimStart(raw).rfind('#', 0) == 0) continue;
    TableRow row{line, {}};
    for (auto& cell : text::Split(raw, "\t")) row.Cells.push_back(text::Trim(cell));
    // Trailing empty cells beyond the required ones are the writer's closing tabs.
    while (row.Cells.size() > shape.MaxColumns && row.Cells.back().empty()) {
      row.Cells.pop_back();
    }
    if (row.Cells.size() < shape.MinColumns || row.Cells.size() > shape.MaxColumns) {
      throw InputError(Place(file, line,
                             "a row is " + shape.RowForm + ", this one has " +
                                 std::to_string(row.Cells.size()) + " column" +
                                 (row.Cells.size() == 1 ? "" : "s")));
    }
    const std::string what = shape.KeyColumn == 0 ? "code" : "name";
    // In range only because the column count was checked above: KeyColumn has to stay below
    // MinColumns.
    const std::string& key = row.Cells[shape.KeyColumn];
    if (key.empty() && shape.KeyRequired) {
      throw InputError(
          Place(file, line,
                "the " + what + " (column " + std::to_string(shape.KeyColumn + 1) + ") is empty"));
    }
    // A failed emplace leaves the earlier entry in place, so it->second is still the line of the
    // first use.
    if (auto [it, fresh] = firstLineOf.emplace(key, line); !fresh) {
      throw InputError(Place(file, line,
                             "the " + what + " \"" + key + "\" is given again (first on line " +
                                 std::to_string(it->second) + ")"));
    }
    // The move comes last because key refers to a cell inside row.
    rows.push_back(std::move(row));
    if (end == text.size()) break;
  }
  return rows;
}

std::vector<TableRow> ReadTableFile(const std::filesystem::path& path, const TableShape& shape) {
  std::string text;
  try {
    text = ReadTextFile(path);
  } catch (const SheetToolError& e) {
    throw InputError(e.what());
  }
  return ReadTable(path.string(), text, shape);
}

TableShape NamesTableShape() { return {2, 2, "code<TAB>name", false, false}; }
// Keyed by the second column, the name, because a code may still be empty here; repeated names are
// refused, repeated codes are not.
TableShape AllNamesShape() {
  return {2, 3, "code<TAB>name<TAB>English name", true, false, 1, true};
}
TableShape SharedNamesShape() { return {2, 3, "code<TAB>name<TAB>English name", false, false}; }
TableShape ChapterSheetShape() {
  return {2, 3, "code<TAB>Russian text<TAB>English text", true, true};
}

std::string ReadCompiledScript(const std::filesystem::path& path) {
  std::string text;
  try {
    text = ReadTextFile(path);
  } catch (const SheetToolError& e) {
    throw InputError(e.what());
  }
  const std::string file = path.string();
  if (auto fault = FirstTextFault(text); !fault.Reason.empty())
    throw InputError(Place(file, fault.Line, fault.Reason));
  std::string_view body = text;
  const size_t bom = body.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(body.substr(bom));
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from 1 and did not see the mark, so byte 5 after a 3-byte mark is
    // offset 7 in the whole text.
    throw InputError(Place(file, LineAt(body, bom + (e.byte > 0 ? e.byte - 1 : 0)),
                           "the compiled script is not JSON: " + std::string(e.what())));
  }
  // The order of the tests matters: indexing a value that is not an object throws, and indexing a
  // missing key would add it.
  if (!document.is_object() || !document.contains("root") || !document["root"].is_array()) {
    throw InputError(Place(
        file, 1,
        "the compiled script is not a compiled ink story (an object with a \"root\" container)"));
  }
  return text;
}

void CheckCellText(const std::string& option, const std::string& text) {
  if (auto fault = FirstTextFault(text); !fault.Reason.empty())
    throw InputError(option + " " + fault.Reason);
  // For example, "a\tb" written into one cell would be read back as two columns.
  if (text.find_first_of("\t\r\n") != std::string::npos) {
    throw InputError(option + " holds a tab or a line break, which would break the sheet's rows");
  }
}

}  // namespace game::sheets
