/*
 * Builds the paths of translation files by joining folder, chapter name and suffix. The
 * ResourcesPathTo functions give paths relative to the resources, without extension. The GetPathTo
 * functions put the data folder in front and, for files, ".txt" behind. They read the data folder
 * at each call, so SetDataFolder affects only paths asked for afterwards. Apart from
 * VerifyDirectory, nothing here touches the disk, and a returned path says nothing about whether
 * the file exists.
 */
#include "game/localization/localization_path_manager.hpp"

#include <filesystem>
#include <system_error>

#include "engine/log/log.hpp"
#include "game/core/process_state.hpp"
#include "game/localization/localization_constants.hpp"

namespace game::LocalizationPathManager {
namespace {

namespace dirs = LocalizationDirectories;
namespace suffixes = LocalizationFilesSuffixes;

struct State {
  std::string dataFolder = ".";
};

// Returned by reference, so that SetDataFolder can assign through it.
std::string& DataFolder() { return ProcessState::Current().Get<State>().dataFolder; }

// The chapter name serves as folder and as start of the file name: "ch1" with "_code" gives
// "Translation/ch1/ch1_code".
std::string InChapterFolder(std::string_view file, std::string_view suffix) {
  std::string path(dirs::ResourcesTranslationFolderPath);
  path.append(file).append("/").append(file).append(suffix);
  return path;
}

// The same with a subfolder between: "ch1" with "_all_names" gives
// "Translation/ch1/CollectedData/ch1_all_names".
std::string InCollectedData(std::string_view file, std::string_view suffix) {
  std::string path(dirs::ResourcesTranslationFolderPath);
  path.append(file).append("/").append(dirs::PathToFolderCollectedData).append(file).append(suffix);
  return path;
}

// Makes a file path from one relative to the translation folder. With the default data folder,
// "ch1/ch1_code" becomes "./Parlowen/Resources/Translation/ch1/ch1_code.txt".
std::string Converted(std::string_view relative) {
  std::string path = GetPathToConvertedStoryFile();
  path.append(relative).append(LocalizationFileExtension::SheetFileExtension);
  return path;
}

// Leaves out "Translation/", unlike InChapterFolder, because Converted already puts it in front;
// with both, the folder would appear twice.
std::string ChapterRelative(std::string_view file, std::string_view suffix) {
  std::string path(file);
  path.append("/").append(file).append(suffix);
  return path;
}

std::string CollectedRelative(std::string_view file, std::string_view suffix) {
  std::string path(file);
  path.append("/").append(dirs::PathToFolderCollectedData).append(file).append(suffix);
  return path;
}

}  // namespace

// The names sheet belongs to no chapter, so it lies directly in "Translation/", and its constant
// is the whole file name rather than an ending.
std::string ResourcesPathToLocalizationNamesFile() {
  return std::string(dirs::ResourcesTranslationFolderPath) +
         std::string(suffixes::LocalizationNamesFileNameSuffix);
}
std::string ResourcesPathToLocalizationFile(std::string_view file) {
  return InChapterFolder(file, suffixes::LocalizationFileNameSuffix);
}
std::string ResourcesPathToChapterInfoFile(std::string_view file) {
  return InChapterFolder(file, suffixes::ChapterInfoFileNameSuffix);
}
std::string ResourcesPathToSourceLinesFile(std::string_view file) {
  return InChapterFolder(file, suffixes::SourceLinesFileNameSuffix);
}
std::string ResourcesPathToStoryCodeFile(std::string_view file) {
  return InChapterFolder(file, suffixes::CodeFileNameSuffix);
}
std::string ResourcesPathToStoryVariablesFile(std::string_view file) {
  return InChapterFolder(file, suffixes::VariablesFileNameSuffix);
}
std::string ResourcesPathToNamesFile(std::string_view file) {
  return InCollectedData(file, suffixes::CodeNamesFileNameSuffix);
}
std::string ResourcesPathToAllNamesFile(std::string_view file) {
  return InCollectedData(file, suffixes::AllNamesFileNameSuffix);
}
std::string ResourcesPathToNamesFromMethodsFile(std::string_view file) {
  return InCollectedData(file, suffixes::MethodNamesFileNameSuffix);
}

void SetDataFolder(std::string folder) { DataFolder() = std::move(folder); }

// The resources folder constant begins with a slash, so the data folder is expected without one at
// its end: "/data" gives "/data/Parlowen/Resources/Translation/".
std::string GetPathToConvertedStoryFile() {
  return DataFolder() + std::string(dirs::ResourcesFolderPath) +
         std::string(dirs::ResourcesTranslationFolderPath);
}
std::string GetPathToLocalizationFile(std::string_view file) {
  return Converted(ChapterRelative(file, suffixes::LocalizationFileNameSuffix));
}
std::string GetPathToStoryCodeFile(std::string_view file) {
  return Converted(ChapterRelative(file, suffixes::CodeFileNameSuffix));
}
std::string GetPathToStoryVariablesFile(std::string_view file) {
  return Converted(ChapterRelative(file, suffixes::VariablesFileNameSuffix));
}
std::string GetPathToNamesFile(std::string_view file) {
  return Converted(CollectedRelative(file, suffixes::CodeNamesFileNameSuffix));
}
std::string GetPathToCollectedNamesFile(std::string_view file) {
  return Converted(CollectedRelative(file, suffixes::AllNamesFileNameSuffix));
}
std::string GetPathToLocalizationNamesFile() {
  return Converted(suffixes::LocalizationNamesFileNameSuffix);
}

void VerifyDirectory(const std::string& directory) {
  std::error_code error;
  // The error_code forms report instead of throwing. If the check itself fails it answers false,
  // and the creation below is tried anyway.
  if (std::filesystem::exists(directory, error)) return;
  // Sets the error code anew, so the test below judges the creation alone. A failure is only
  // logged; the caller learns of it when it uses the directory.
  std::filesystem::create_directories(directory, error);
  if (error)
    engine::Log::Error("Localization: cannot create directory " + directory + ": " +
                       error.message());
}

}  // namespace game::LocalizationPathManager
