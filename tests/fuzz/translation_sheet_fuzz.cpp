// Translation sheets of any bytes: parsed into rows, loaded as the chapter sheet plus the names
// sheet and as chapter-info sheets, then every code looked up.
// Input: the chapter sheet, optionally followed by a NUL byte and the names sheet.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.hpp"
#include "game/localization/composed_line.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/localization/translation_sheet.hpp"
#include "tests/fuzz/fault.hpp"
#include "tests/fuzz/fuzz_input.hpp"

namespace {

void CheckRows(const std::vector<game::TranslationRow>& rows) {
  for (const game::TranslationRow& row : rows) {
    if (row.Code.find_first_of("\t\n") != std::string::npos)
      fuzz::Fault("a code holds a tab or a line break", row.Code);
    if (row.RuLine.find_first_of("\t\n") != std::string::npos) {
      fuzz::Fault("a text holds a tab or a line break", row.RuLine);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStandardErrorFallback(false), true);
  (void)quiet;
  const fuzz::SplitInput input = fuzz::Split(data, size);
  const std::string chapterSheet(input.Text);
  const std::string namesSheet(input.Control);

  const std::vector<game::TranslationRow> chapterRows = game::ParseTranslationSheet(chapterSheet);
  const std::vector<game::TranslationRow> nameRows = game::ParseTranslationSheet(namesSheet);
  CheckRows(chapterRows);
  CheckRows(nameRows);

  game::LocalizationManager::SetResourceTextLoader(
      [namesSheet](const std::string&) -> std::optional<std::string> { return namesSheet; });
  game::LocalizationManager::PrepareTranslationFile(chapterSheet);
  // The first row of a code wins, the chapter's rows before the names'.
  std::map<std::string, std::string> expected;
  for (const auto* rows : {&chapterRows, &nameRows}) {
    for (const game::TranslationRow& row : *rows) expected.try_emplace(row.Code, row.RuLine);
  }
  for (const auto& [code, text] : expected) {
    // A code holding marked pieces is a line put together from other codes by design.
    if (code != game::text::Trim(code) || code.find('$') != std::string::npos ||
        game::composed::HasPieces(code))
      continue;
    const std::string found = game::LocalizationManager::GetTextByCode(code);
    if (found != text)
      fuzz::Fault("a code of the sheet looks up another text", code + "\n" + found + "\n" + text);
  }

  game::LocalizationManager::PrepareChapterInfoTranslationFile({chapterSheet, namesSheet});
  for (const game::TranslationRow& row : chapterRows)
    (void)game::LocalizationManager::GetChapterInfoByCode(row.Code);
  return 0;
}
