#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/localization/language_type.hpp"

namespace game {

struct TranslationHolder {
  std::string RuLine;
  std::string EnLine;  // empty: not translated, the Russian text stands in
};

// Texts of the chapter being played and of the shared names sheet, looked up by line code; and
// the chapter titles and descriptions for chapter selection. Russian unless English is selected.
class LocalizationManager {
 public:
  // Reads a text asset by resource path; nullopt when there is none.
  using ResourceTextLoader =
      std::function<std::optional<std::string>(const std::string& resourcePath)>;

  // Replaces the table with the rows of this chapter sheet plus the names sheet.
  static void PrepareTranslationFile(std::string_view translationSheet);
  // Replaces the chapter-info table with the rows of every sheet, in order.
  static void PrepareChapterInfoTranslationFile(const std::vector<std::string>& chapterInfoSheets);

  // The text of a line, choice, speaker or chat code; a text holding "$" is a command and comes
  // back unchanged; a missing code logs and gives the empty text. A line of marked pieces
  // (composed_line.hpp) gives each piece's text in its place.
  static std::string GetTextByCode(std::string_view code);
  // The same text as the script's author wrote it (Russian), whatever language is selected: for
  // the rules that recognise a line by its words, so that they hold in every language.
  static std::string GetAuthoredTextByCode(std::string_view code);
  // The .ink place ("chapters/chapter_01.ink:17") of a code or of a command line as the coded
  // script holds it, from the chapter's source-lines file; empty when the sheets do not know it.
  static std::string SourcePlaceOf(std::string_view codeOrLine);
  // A chapter title or description; nullopt (and a logged error) when the code is missing.
  static std::optional<std::string> GetChapterInfoByCode(std::string_view code);

  static LanguageType SelectedLanguage();
  // Every later lookup (lines, names, chapter titles, interface texts) answers in `language`;
  // a code with no English text gives its Russian one.
  static void SetSelectedLanguage(LanguageType language);
  // Grows by one at each change of language, so that a text already shown can tell it is stale.
  static int LanguageRevision();

  // Where the names sheet is read from; the game's resources folder unless a test sets another.
  static void SetResourceTextLoader(ResourceTextLoader loader);
  static const std::unordered_map<std::string, TranslationHolder>& TranslationHolders();

 private:
  static void AddRows(std::string_view sheetText);
  // The text of one code, with the two error lines when there is none.
  static std::string LookUp(const std::string& key, LanguageType language);
  static std::string TextByCode(std::string_view code, LanguageType language);
};

}  // namespace game
