#include "game/core/types/chapter_container_preset.hpp"

#include <nlohmann/json.hpp>

#include "engine/log/log.hpp"

namespace game {
namespace {

constexpr std::string_view ChaptersFolder = "Chapters";

// A text field of the record: absent or null reads as empty, any other non-string is an error.
bool ReadField(const nlohmann::json& record, const char* name, std::string& field,
               std::string& problem) {
  auto found = record.find(name);
  if (found == record.end() || found->is_null()) return true;
  if (!found->is_string()) {
    problem = std::string("field \"") + name + "\" is not a text";
    return false;
  }
  field = found->get<std::string>();
  return true;
}

std::string ReadAsset(std::string_view assetName, const char* field, const std::string& path,
                      const ResourceTextLoader& loadText) {
  if (path.empty()) return {};
  std::optional<std::string> text = loadText ? loadText(path) : std::nullopt;
  if (!text) {
    engine::Log::Error("Chapter preset " + std::string(assetName) + ": " + field + " \"" + path +
                       "\" is missing");
    return {};
  }
  return std::move(*text);
}

}  // namespace

std::optional<ChapterContainerPreset> ChapterContainerPreset::Parse(
    std::string_view assetName, std::string_view json, const ResourceTextLoader& loadText) {
  const auto fail = [&](const std::string& problem) {
    engine::Log::Error(engine::LogCategory::Content,
                       "Chapter preset " + std::string(assetName) + " cannot be read: " + problem);
    return std::nullopt;
  };
  nlohmann::json record = nlohmann::json::parse(json, nullptr, false);
  if (record.is_discarded()) return fail("it is not valid JSON");
  if (!record.is_object()) return fail("it is not a JSON object");

  ChapterContainerPreset preset;
  preset.assetName = assetName;
  std::string problem;
  AssetPaths& paths = preset.paths;
  if (!ReadField(record, "chapterName", preset.chapterName, problem) ||
      !ReadField(record, "chapterDescription", preset.chapterDescription, problem) ||
      !ReadField(record, "chapterPreviewBg", paths.ChapterPreviewBg, problem) ||
      !ReadField(record, "chapterTextAsset", paths.ChapterTextAsset, problem) ||
      !ReadField(record, "localizationTextAsset", paths.LocalizationTextAsset, problem) ||
      !ReadField(record, "localizationNamesTextAsset", paths.LocalizationNamesTextAsset, problem) ||
      !ReadField(record, "chapterVariablesTextAsset", paths.ChapterVariablesTextAsset, problem) ||
      !ReadField(record, "chapterInfoTextAsset", paths.ChapterInfoTextAsset, problem))
    return fail(problem);
  if (preset.chapterName.empty()) return fail("field \"chapterName\" is missing");
  if (paths.ChapterTextAsset.empty()) return fail("field \"chapterTextAsset\" is missing");
  if (auto found = record.find("loadedVariables"); found != record.end() && found->is_array()) {
    for (const nlohmann::json& name : *found)
      if (name.is_string()) preset.loadedVariables.push_back(name.get<std::string>());
  }

  Texts texts;
  texts.chapterText = ReadAsset(assetName, "chapterTextAsset", paths.ChapterTextAsset, loadText);
  texts.localizationText =
      ReadAsset(assetName, "localizationTextAsset", paths.LocalizationTextAsset, loadText);
  texts.localizationNamesText = ReadAsset(assetName, "localizationNamesTextAsset",
                                          paths.LocalizationNamesTextAsset, loadText);
  texts.chapterVariablesText =
      ReadAsset(assetName, "chapterVariablesTextAsset", paths.ChapterVariablesTextAsset, loadText);
  texts.chapterInfoText =
      ReadAsset(assetName, "chapterInfoTextAsset", paths.ChapterInfoTextAsset, loadText);
  preset.texts = std::make_shared<const Texts>(std::move(texts));
  return preset;
}

std::vector<ChapterContainerPreset> ChapterContainerPreset::LoadAll(
    const std::filesystem::path& resourcesRoot) {
  std::vector<ChapterContainerPreset> presets;
  const ResourceTextLoader loadText = ResourceFiles::LoaderFor(resourcesRoot);
  for (const std::string& assetName :
       ResourceFiles::ListFolder(resourcesRoot, ChaptersFolder, ".json")) {
    std::optional<std::string> json = ResourceFiles::ReadText(resourcesRoot, assetName + ".json");
    if (!json) {
      engine::Log::Error(engine::LogCategory::Content,
                         "Chapter preset " + assetName + " cannot be read");
      continue;
    }
    if (auto preset = Parse(assetName, *json, loadText)) presets.push_back(std::move(*preset));
  }
  return presets;
}

void ChapterContainerPreset::LoadVariables() {
  loadedVariables.clear();
  const std::string& text = texts->chapterVariablesText;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    loadedVariables.push_back(
        text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

ChapterContainerPreset ChapterContainerPreset::FromTexts(std::string chapterName,
                                                         std::string chapterText,
                                                         std::string variablesText,
                                                         std::string localizationText) {
  ChapterContainerPreset preset;
  preset.assetName = "Chapters/" + chapterName;
  preset.chapterName = std::move(chapterName);
  Texts texts;
  texts.chapterText = std::move(chapterText);
  texts.chapterVariablesText = std::move(variablesText);
  texts.localizationText = std::move(localizationText);
  preset.texts = std::make_shared<const Texts>(std::move(texts));
  return preset;
}

bool ChapterContainerPreset::operator==(const ChapterContainerPreset& other) const {
  const auto sameTexts = [&] {
    if (texts == other.texts) return true;
    return texts->chapterText == other.texts->chapterText &&
           texts->localizationText == other.texts->localizationText &&
           texts->localizationNamesText == other.texts->localizationNamesText &&
           texts->chapterVariablesText == other.texts->chapterVariablesText &&
           texts->chapterInfoText == other.texts->chapterInfoText;
  };
  return assetName == other.assetName && chapterName == other.chapterName &&
         chapterDescription == other.chapterDescription && paths == other.paths &&
         loadedVariables == other.loadedVariables && sameTexts();
}

}  // namespace game
