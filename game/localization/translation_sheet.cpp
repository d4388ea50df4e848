/*
 * Turns the text of a tab-separated sheet into rows of code, Russian and English, passing over
 * lines without columns and reporting nothing.
 */
#include "game/localization/translation_sheet.hpp"

#include "game/localization/localization_constants.hpp"
#include "game/localization/string_utilities.hpp"

namespace game {

std::vector<TranslationRow> ParseTranslationSheet(std::string_view sheetText) {
  std::vector<TranslationRow> rows;
  for (const std::string& piece : text::Split(sheetText, LocalizationSheetHelper::LineSeparator)) {
    std::vector<std::string> columns =
        text::Split(text::Trim(piece), LocalizationSheetHelper::ColumnSeparator);
    if (columns.size() <= 1) continue;
    std::string english = columns.size() > 2 ? text::Trim(columns[2]) : std::string();
    // Rows not translated yet carry this word in the English column.
    if (english == LocalizationSheetHelper::UntranslatedPlaceholder) english.clear();
    // The code is moved as it was split: blanks between it and the first tab stay part of it.
    rows.push_back({std::move(columns[0]), text::Trim(columns[1]), std::move(english)});
  }
  return rows;
}

}  // namespace game
