#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// One row of a translation sheet: the code (column 1), the Russian text (column 2) and the
// English text (column 3; empty when the row has none yet or holds the placeholder).
struct TranslationRow {
  std::string Code;
  std::string RuLine;
  std::string EnLine;
};

// Rows of a tab-separated sheet, in order. Each row is trimmed before it is split at tabs; rows
// with a single column (empty lines, lines without a tab) are skipped; columns past the third are
// ignored.
std::vector<TranslationRow> ParseTranslationSheet(std::string_view sheetText);

}  // namespace game
