#include "game/localization/localization_manager.hpp"

#include "engine/log/log.hpp"
#include "game/core/game_services.hpp"
#include "game/core/resource_files.hpp"
#include "game/localization/composed_line.hpp"
#include "game/localization/localization_path_manager.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/localization/translation_sheet.hpp"

namespace game {
namespace {

struct State {
  LanguageType selectedLanguage = LanguageType::Ru;
  std::unordered_map<std::string, TranslationHolder> translationHolders;
  // Kept in sheet order: the lookup is the first entry whose trimmed key matches.
  std::vector<std::pair<std::string, TranslationHolder>> chapterInfoHolders;
  LocalizationManager::ResourceTextLoader loader;
};

State& GetState() {
  static State state;
  return state;
}

std::string CleanKey(std::string_view code) { return text::Trim(text::RemoveAll(code, "\n")); }

}  // namespace

void LocalizationManager::AddRows(std::string_view sheetText) {
  auto& holders = GetState().translationHolders;
  for (TranslationRow& row : ParseTranslationSheet(sheetText)) {
    auto [it, inserted] = holders.try_emplace(row.Code, TranslationHolder{row.RuLine});
    // Codes are unique by construction of the sheets; the first row of a repeated code wins.
    if (!inserted) engine::Log::Error("Localization Manager: repeated line code: " + row.Code);
  }
}

void LocalizationManager::PrepareTranslationFile(std::string_view translationSheet) {
  State& state = GetState();
  state.translationHolders.clear();
  const std::string namesPath = LocalizationPathManager::ResourcesPathToLocalizationNamesFile();
  std::optional<std::string> names = state.loader ? state.loader(namesPath)
                                                  : ResourceFiles::ReadText(GameServices::ResourcesRoot(), namesPath);
  AddRows(translationSheet);
  if (names) {
    AddRows(*names);
  } else {
    engine::Log::Error("Localization Manager: there is no names sheet at " + namesPath);
  }
}

void LocalizationManager::PrepareChapterInfoTranslationFile(const std::vector<std::string>& chapterInfoSheets) {
  auto& holders = GetState().chapterInfoHolders;
  holders.clear();
  for (const std::string& sheet : chapterInfoSheets) {
    for (TranslationRow& row : ParseTranslationSheet(sheet)) {
      holders.emplace_back(std::move(row.Code), TranslationHolder{std::move(row.RuLine)});
    }
  }
}

std::string LocalizationManager::GetTextByCode(std::string_view code) {
  if (text::Contains(code, "$")) return std::string(code);
  const std::string key = CleanKey(code);
  // A whole line's code is found at once; a line the story put together from pieces is put back
  // together piece by piece.
  if (!composed::HasPieces(key)) return LookUp(key);
  return composed::Compose(key, [](std::string_view piece) { return LookUp(std::string(piece)); });
}

std::string LocalizationManager::LookUp(const std::string& key) {
  const State& state = GetState();
  std::string result;
  if (state.selectedLanguage == LanguageType::Ru) {
    auto it = state.translationHolders.find(key);
    if (it != state.translationHolders.end()) {
      result = it->second.RuLine;
    } else {
      engine::Log::Error("Localization Manager: There is no line with code:" + key + ":");
    }
  }
  if (result.empty()) engine::Log::Error("There is no line with code : " + key);
  return result;
}

std::optional<std::string> LocalizationManager::GetChapterInfoByCode(std::string_view code) {
  const State& state = GetState();
  const std::string key = CleanKey(code);
  std::optional<std::string> result;
  if (state.selectedLanguage == LanguageType::Ru) {
    for (const auto& [entryKey, holder] : state.chapterInfoHolders) {
      if (text::Trim(entryKey) == key) {
        result = holder.RuLine;
        break;
      }
    }
  } else {
    result = std::string();
  }
  if (!result || result->empty()) {
    engine::Log::Error("Chapter Info Dictionary : There is no line with code : " + key);
  }
  return result;
}

LanguageType LocalizationManager::SelectedLanguage() { return GetState().selectedLanguage; }

void LocalizationManager::SetResourceTextLoader(ResourceTextLoader loader) { GetState().loader = std::move(loader); }

const std::unordered_map<std::string, TranslationHolder>& LocalizationManager::TranslationHolders() {
  return GetState().translationHolders;
}

}  // namespace game
