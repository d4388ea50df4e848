/*
 * Keeps the translation tables in the process state and answers lookups by code.
 * PrepareTranslationFile must run before lines can be found; it takes the chapter sheet and reads
 * the names sheet and the source places itself, through the loader if one is set by then. Line
 * lookups pass through TextByCode, which sorts out commands and composed lines, and end in LookUp.
 * Both languages stay in the tables and the choice falls at lookup, so switching language reloads
 * nothing.
 */
#include "game/localization/localization_manager.hpp"

#include "engine/log/log.hpp"
#include "game/core/game_services.hpp"
#include "game/core/process_state.hpp"
#include "game/core/resource_files.hpp"
#include "game/localization/composed_line.hpp"
#include "game/localization/localization_path_manager.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/localization/translation_sheet.hpp"

namespace game {
namespace {

struct State {
  LanguageType selectedLanguage = LanguageType::Ru;
  int languageRevision = 0;
  std::unordered_map<std::string, TranslationHolder> translationHolders;
  // Kept in sheet order: the lookup is the first entry whose trimmed key matches.
  std::vector<std::pair<std::string, TranslationHolder>> chapterInfoHolders;
  // code or command line -> "chapters/<file>.ink:<line>", when the chapter's sheets carry the map.
  std::unordered_map<std::string, std::string> sourcePlaces;
  // Empty by default; the sheets are then read through ResourceFiles from the game's resources
  // root.
  LocalizationManager::ResourceTextLoader loader;
};

State& GetState() { return ProcessState::Current().Get<State>(); }

// Line breaks go wherever they stand, other white space only at the ends: "\n ch_12 \n" gives
// "ch_12", while the blanks inside a command line stay.
std::string CleanKey(std::string_view code) { return text::Trim(text::RemoveAll(code, "\n")); }

// A code with no English text yet shows its Russian one rather than nothing.
const std::string& TextIn(LanguageType language, const TranslationHolder& holder) {
  return language == LanguageType::Eng && !holder.EnLine.empty() ? holder.EnLine : holder.RuLine;
}

}  // namespace

void LocalizationManager::AddRows(std::string_view sheetText) {
  auto& holders = GetState().translationHolders;
  for (TranslationRow& row : ParseTranslationSheet(sheetText)) {
    // The code is copied into the table, not moved, because the error message below still reads
    // it.
    auto [it, inserted] = holders.try_emplace(row.Code, TranslationHolder{row.RuLine, row.EnLine});
    // Codes are unique by construction of the sheets; the first row of a repeated code wins.
    if (!inserted) engine::Log::Error("Localization Manager: repeated line code: " + row.Code);
  }
}

// The chapter a sheet belongs to: its codes are "<file>_<index>".
static std::string ChapterOfSheet(const std::vector<TranslationRow>& rows) {
  // The first code that ends in "_" and digits decides, cut at its last underscore:
  // "chapter_01_17" gives "chapter_01". With no such row the result is empty and no source places
  // are loaded.
  for (const auto& row : rows) {
    auto underscore = row.Code.rfind('_');
    // A code ending in "_" must be skipped here: the digit test below finds nothing wrong with an
    // empty tail and would accept it.
    if (underscore == std::string::npos || underscore + 1 == row.Code.size()) continue;
    if (row.Code.find_first_not_of("0123456789", underscore + 1) == std::string::npos)
      return row.Code.substr(0, underscore);
  }
  return {};
}

void LocalizationManager::PrepareTranslationFile(std::string_view translationSheet) {
  State& state = GetState();
  // Only the line tables are emptied; the chapter titles have their own table and survive a change
  // of chapter.
  state.translationHolders.clear();
  state.sourcePlaces.clear();
  // The .ink place of each code, written beside the sheet by the content build, so that a
  // missing code's message names the line to fix.
  if (const std::string file = ChapterOfSheet(ParseTranslationSheet(translationSheet));
      !file.empty()) {
    const std::string placesPath = LocalizationPathManager::ResourcesPathToSourceLinesFile(file);
    std::optional<std::string> places =
        state.loader ? state.loader(placesPath)
                     : ResourceFiles::ReadText(GameServices::ResourcesRoot(), placesPath);
    // A chapter without this file is no error, since only the wording of messages and
    // SourcePlaceOf depend on it.
    if (places) {
      // In this sheet the second column holds the place, so RuLine is not a Russian text here. For
      // a repeated code the last row stays.
      for (TranslationRow& row : ParseTranslationSheet(*places))
        state.sourcePlaces[row.Code] = std::move(row.RuLine);
    }
  }
  const std::string namesPath = LocalizationPathManager::ResourcesPathToLocalizationNamesFile();
  std::optional<std::string> names =
      state.loader ? state.loader(namesPath)
                   : ResourceFiles::ReadText(GameServices::ResourcesRoot(), namesPath);
  // The chapter's rows go in before the names: AddRows keeps the first row of a code, so the
  // chapter's text wins over a name with the same code.
  AddRows(translationSheet);
  if (names) {
    AddRows(*names);
  } else {
    engine::Log::Error("Localization Manager: there is no names sheet at " + namesPath);
  }
}

void LocalizationManager::PrepareChapterInfoTranslationFile(
    const std::vector<std::string>& chapterInfoSheets) {
  auto& holders = GetState().chapterInfoHolders;
  holders.clear();
  for (const std::string& sheet : chapterInfoSheets) {
    for (TranslationRow& row : ParseTranslationSheet(sheet)) {
      holders.emplace_back(std::move(row.Code),
                           TranslationHolder{std::move(row.RuLine), std::move(row.EnLine)});
    }
  }
}

std::string LocalizationManager::GetTextByCode(std::string_view code) {
  return TextByCode(code, GetState().selectedLanguage);
}

std::string LocalizationManager::GetAuthoredTextByCode(std::string_view code) {
  return TextByCode(code, LanguageType::Ru);
}

std::string LocalizationManager::TextByCode(std::string_view code, LanguageType language) {
  // Tested before the key is cleaned, so that a command keeps its line breaks and outer blanks.
  if (text::Contains(code, "$")) return std::string(code);
  const std::string key = CleanKey(code);
  // A whole line's code is found at once; a line the story put together from pieces is put back
  // together piece by piece.
  if (!composed::HasPieces(key)) return LookUp(key, language);
  // Each piece is a lookup of its own: "⟦ch_1⟧, ⟦ch_2⟧" gives the first text, the printed ", " and
  // the second text. A missing piece logs its errors and leaves nothing in its place, while the
  // rest of the line still shows.
  return composed::Compose(
      key, [language](std::string_view piece) { return LookUp(std::string(piece), language); });
}

std::string LocalizationManager::SourcePlaceOf(std::string_view codeOrLine) {
  const State& state = GetState();
  // Cleaned in the same way as a lookup key, so a line can be passed as the script holds it.
  const auto place = state.sourcePlaces.find(CleanKey(codeOrLine));
  return place == state.sourcePlaces.end() ? std::string() : place->second;
}

std::string LocalizationManager::LookUp(const std::string& key, LanguageType language) {
  const State& state = GetState();
  std::string result;
  auto it = state.translationHolders.find(key);
  if (it != state.translationHolders.end()) {
    result = TextIn(language, it->second);
  } else {
    engine::Log::Error("Localization Manager: There is no line with code:" + key + ":");
  }
  // Reached by a missing code and also by a row whose texts are empty, so a missing code logs two
  // errors and an empty row only this one. When the place is known it follows the code, as in
  // "ch_01_5 (chapters/ch_01.ink:17)".
  if (result.empty()) {
    auto place = state.sourcePlaces.find(key);
    engine::Log::Error(
        "There is no line with code : " + key +
        (place == state.sourcePlaces.end() ? std::string() : " (" + place->second + ")"));
  }
  return result;
}

std::optional<std::string> LocalizationManager::GetChapterInfoByCode(std::string_view code) {
  const State& state = GetState();
  const std::string key = CleanKey(code);
  std::optional<std::string> result;
  for (const auto& [entryKey, holder] : state.chapterInfoHolders) {
    // The keys were stored as the sheet gave them, so they are trimmed for the comparison.
    if (text::Trim(entryKey) == key) {
      result = TextIn(state.selectedLanguage, holder);
      break;
    }
  }
  // An entry found with an empty text is logged too, but comes back as an empty string and not as
  // nullopt.
  if (!result || result->empty()) {
    engine::Log::Error("Chapter Info Dictionary : There is no line with code : " + key);
  }
  return result;
}

LanguageType LocalizationManager::SelectedLanguage() { return GetState().selectedLanguage; }

void LocalizationManager::SetSelectedLanguage(LanguageType language) {
  State& state = GetState();
  // Choosing the current language again must not raise the revision, or texts already shown would
  // count as stale.
  if (state.selectedLanguage == language) return;
  state.selectedLanguage = language;
  ++state.languageRevision;
}

int LocalizationManager::LanguageRevision() { return GetState().languageRevision; }

void LocalizationManager::SetResourceTextLoader(ResourceTextLoader loader) {
  GetState().loader = std::move(loader);
}

// This is the live table, not a copy: the next PrepareTranslationFile empties and refills it under
// the reference.
const std::unordered_map<std::string, TranslationHolder>&
LocalizationManager::TranslationHolders() {
  return GetState().translationHolders;
}

}  // namespace game
