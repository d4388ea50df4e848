#pragma once

#include <string>
#include <string_view>

namespace game {

// Resource paths (without extension, for the asset loader) and file paths (for the authoring
// tools) of a chapter's translation files; `file` is the chapter's file name.
namespace LocalizationPathManager {

std::string ResourcesPathToLocalizationNamesFile();
std::string ResourcesPathToLocalizationFile(std::string_view file);
std::string ResourcesPathToChapterInfoFile(std::string_view file);
std::string ResourcesPathToStoryCodeFile(std::string_view file);
std::string ResourcesPathToStoryVariablesFile(std::string_view file);
// code -> .ink place of the chapter's codes ("Translation/<file>/<file>_source_lines").
std::string ResourcesPathToSourceLinesFile(std::string_view file);
std::string ResourcesPathToNamesFile(std::string_view file);
std::string ResourcesPathToAllNamesFile(std::string_view file);
std::string ResourcesPathToNamesFromMethodsFile(std::string_view file);

// The converted-files folder: the project's data folder + "/Parlowen/Resources/Translation/".
// The data folder defaults to the working directory; the authoring tools set it.
void SetDataFolder(std::string folder);
std::string GetPathToConvertedStoryFile();
std::string GetPathToLocalizationFile(std::string_view file);
std::string GetPathToStoryCodeFile(std::string_view file);
std::string GetPathToStoryVariablesFile(std::string_view file);
std::string GetPathToNamesFile(std::string_view file);
std::string GetPathToCollectedNamesFile(std::string_view file);
std::string GetPathToLocalizationNamesFile();
// Creates the directory (and its parents) when it does not exist.
void VerifyDirectory(const std::string& directory);

}  // namespace LocalizationPathManager

}  // namespace game
