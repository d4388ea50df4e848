#pragma once

#include <array>
#include <string_view>

// Names of the translation folders, file suffixes and sheet layout shared by the runtime and the
// sheet authoring tools.
namespace game {

namespace LocalizationDirectories {
inline constexpr std::string_view ResourcesFolderPath = "/Parlowen/Resources/";
inline constexpr std::string_view ResourcesTranslationFolderPath = "Translation/";
inline constexpr std::string_view ResourcesCharactersFolderPath = "Characters/";
inline constexpr std::string_view PathToFolderCollectedData = "CollectedData/";
}  // namespace LocalizationDirectories

namespace LocalizationFileExtension {
inline constexpr std::string_view SheetFileExtension = ".txt";
inline constexpr std::string_view ConvertedFileExtension = ".json";
}  // namespace LocalizationFileExtension

namespace LocalizationFilesSuffixes {
inline constexpr std::string_view AllNamesFileNameSuffix = "_all_names";
inline constexpr std::string_view CollectedMethodsDataFileSuffix = "_collected_method_data";
inline constexpr std::string_view CodeFileNameSuffix = "_code";
inline constexpr std::string_view CodeNamesFileNameSuffix = "_code_names";
inline constexpr std::string_view LocalizationFileNameSuffix = "_localization";
inline constexpr std::string_view VariablesFileNameSuffix = "_variables";
inline constexpr std::string_view MethodNamesFileNameSuffix = "_methods_names";
inline constexpr std::string_view ChapterInfoFileNameSuffix = "_chapter_info";
inline constexpr std::string_view LocalizationNamesFileNameSuffix = "localization_names";
inline constexpr std::string_view SourceLinesFileNameSuffix = "_source_lines";
}  // namespace LocalizationFilesSuffixes

namespace LocalizationSheetHelper {
inline constexpr std::string_view ColumnSeparator = "\t";
inline constexpr std::string_view LineSeparator = "\n";
inline constexpr std::array<std::string_view, 3> TopStringsArray = {"Line Code", "RU", "ENG"};
inline constexpr std::array<std::string_view, 6> CharacterMethodLines = {
    "Character Tag",    "Character Slot", "Character Facing",
    "Character Outfit", "Silhouette Tag", "Face Tag"};
inline constexpr std::array<std::string_view, 1> BackgroundMethodLines = {"Background Tag"};
inline constexpr std::array<std::string_view, 1> ChatMethodLines = {"Chat Name"};
// A row that begins with it is a note for translators (the source line of the pieces below it);
// it holds no tab, so the game's row parsing skips it.
inline constexpr std::string_view CommentMark = "#";
// The English column of a row that has not been translated yet.
inline constexpr std::string_view UntranslatedPlaceholder = "translation";
}  // namespace LocalizationSheetHelper

}  // namespace game
