#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/resource_files.hpp"

namespace game {

// The authored definition of one chapter: a JSON record in the resource folder "Chapters/".
// Its position in the chapter system's list (the presets in natural file-name order) is the
// chapter's index. The record:
//
//   {
//     "chapterName": "chapter_01_name",
//     "chapterDescription": "chapter_01_description",
//     "chapterPreviewBg": "Art/Chapters/chapter_01",
//     "chapterTextAsset": "Translation/chapter_01/chapter_01_code",
//     "localizationTextAsset": "Translation/chapter_01/chapter_01_localization",
//     "localizationNamesTextAsset": "Translation/chapter_01/CollectedData/chapter_01_code_names",
//     "chapterVariablesTextAsset": "Translation/chapter_01/chapter_01_variables",
//     "chapterInfoTextAsset": "Translation/chapter_01/chapter_01_chapter_info",
//     "loadedVariables": []
//   }
//
// "chapterName" and "chapterDescription" are line codes of the chapter-info sheet (the name is
// also the key of the chapter's story variables). "chapterPreviewBg" is the resource path of the
// picture shown on the selection screen. The five "...TextAsset" fields are resource paths of
// text assets (without extension), read when the preset is loaded: the compiled ink script, the
// chapter's translation sheet, its names sheet, its variables list and its chapter-info sheet.
// "loadedVariables" is an authoring aid the game never reads. Only "chapterName" and
// "chapterTextAsset" are required; a missing text asset is reported and reads as empty text.
class ChapterContainerPreset {
 public:
  // The resource paths named by the record.
  struct AssetPaths {
    std::string ChapterPreviewBg;
    std::string ChapterTextAsset;
    std::string LocalizationTextAsset;
    std::string LocalizationNamesTextAsset;
    std::string ChapterVariablesTextAsset;
    std::string ChapterInfoTextAsset;

    bool operator==(const AssetPaths&) const = default;
  };

  ChapterContainerPreset() = default;

  // Parses the record `json` of asset `assetName` ("Chapters/chapter_01") and reads its text
  // assets through `loadText`. A malformed record logs one error and gives nullopt.
  static std::optional<ChapterContainerPreset> Parse(std::string_view assetName,
                                                     std::string_view json,
                                                     const ResourceTextLoader& loadText);
  // Every preset of folder "Chapters/" under the loader's root, in chapter order; presets that
  // cannot be read are reported and left out, and so is one missing from a numbered run
  // ("chapter_02" between "chapter_01" and "chapter_03", or before the first).
  static std::vector<ChapterContainerPreset> LoadAll(const std::filesystem::path& resourcesRoot);

  const std::string& AssetName() const { return assetName; }
  const std::string& ChapterName() const { return chapterName; }
  const std::string& ChapterDescription() const { return chapterDescription; }
  // Resource path of the preview picture.
  const std::string& ChapterPreviewBg() const { return paths.ChapterPreviewBg; }
  // The texts of the five text assets (empty when missing).
  const std::string& ChapterTextAsset() const { return texts->chapterText; }
  const std::string& LocalizationTextAsset() const { return texts->localizationText; }
  const std::string& LocalizationNamesTextAsset() const { return texts->localizationNamesText; }
  const std::string& ChapterVariables() const { return texts->chapterVariablesText; }
  const std::string& ChapterInfo() const { return texts->chapterInfoText; }
  const std::vector<std::string>& LoadedVariables() const { return loadedVariables; }
  const AssetPaths& Paths() const { return paths; }

  // Authoring aid: fills LoadedVariables with the variables asset split at "\n".
  void LoadVariables();

  // Builds a preset in code (tests, tools): the texts are given directly.
  static ChapterContainerPreset FromTexts(std::string chapterName, std::string chapterText,
                                          std::string variablesText = {},
                                          std::string localizationText = {},
                                          std::string chapterInfoText = {});

  // Presets are equal when they come from the same asset with the same fields.
  bool operator==(const ChapterContainerPreset& other) const;

 private:
  // The texts are shared between copies: bus records carry presets by value.
  struct Texts {
    std::string chapterText;
    std::string localizationText;
    std::string localizationNamesText;
    std::string chapterVariablesText;
    std::string chapterInfoText;
  };

  std::string assetName;
  std::string chapterName;
  std::string chapterDescription;
  AssetPaths paths;
  std::shared_ptr<const Texts> texts = std::make_shared<const Texts>();
  std::vector<std::string> loadedVariables;
};

}  // namespace game
