#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/picture_ref.hpp"
#include "engine/assets/text_asset.hpp"
#include "engine/log/log.hpp"

namespace engine {

// Authored assets by resource path under one root folder (the `Resources/` tree): a path
// names a file without its extension, "/"-separated, relative to the root
// ("Chapters/chapter1"). Supported types:
//   TextAsset    any file of that stem (.txt first, then .json, then others by name);
//   PictureRef   a .png or .svg of that stem, with its pixel size (pixels are the renderer's);
//   any T with nlohmann from_json: the record in <path>.json.
// Load logs one error line for a missing or unreadable asset and returns nullopt; TryLoad is
// silent, for callers that report the absence in their own words. LoadAll reads every
// asset of the type directly in a folder, in file-name order, skipping (and logging) files
// that do not read. Paths that leave the root ("..", absolute) are refused.
class Resources {
 public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  template <class T>
  static std::optional<T> Load(std::string_view path) {
    std::string problem;
    auto asset = Find<T>(path, problem);
    if (!asset) Log::Error("Resource Resources/" + std::string(path) + " " + problem);
    return asset;
  }

  template <class T>
  static std::optional<T> TryLoad(std::string_view path) {
    std::string problem;
    return Find<T>(path, problem);
  }

  template <class T>
  static std::vector<T> LoadAll(std::string_view folder) {
    std::vector<T> assets;
    for (const auto& file : ListFolder(folder, Extensions<T>())) {
      std::string problem;
      if (auto asset = Read<T>(file, problem))
        assets.push_back(std::move(*asset));
      else
        Log::Error("Resource " + file.string() + " " + problem);
    }
    return assets;
  }

  // The file a path resolves to, if any.
  static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                     const std::vector<std::string>& extensions);
  static bool Exists(std::string_view path) { return Locate(path, {"*"}).has_value(); }

 private:
  template <class T>
  static std::vector<std::string> Extensions() {
    if constexpr (std::is_same_v<T, TextAsset>)
      return {".txt", ".json", "*"};
    else if constexpr (std::is_same_v<T, PictureRef>)
      return {".png", ".svg"};
    else
      return {".json"};
  }

  template <class T>
  static std::optional<T> Find(std::string_view path, std::string& problem) {
    const auto file = Locate(path, Extensions<T>());
    if (!file) {
      problem = "is missing";
      return std::nullopt;
    }
    return Read<T>(*file, problem);
  }

  template <class T>
  static std::optional<T> Read(const std::filesystem::path& file, std::string& problem) {
    if constexpr (std::is_same_v<T, TextAsset>) {
      return ReadText(file, problem);
    } else if constexpr (std::is_same_v<T, PictureRef>) {
      return ReadPicture(file, problem);
    } else {
      const auto json = ReadJson(file, problem);
      if (!json) return std::nullopt;
      try {
        return json->template get<T>();
      } catch (const nlohmann::json::exception& error) {
        problem = std::string("does not match its record: ") + error.what();
        return std::nullopt;
      }
    }
  }

  static std::optional<TextAsset> ReadText(const std::filesystem::path& file, std::string& problem);
  static std::optional<PictureRef> ReadPicture(const std::filesystem::path& file,
                                               std::string& problem);
  static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file,
                                                std::string& problem);
  static std::vector<std::filesystem::path> ListFolder(std::string_view folder,
                                                       const std::vector<std::string>& extensions);
};

}  // namespace engine
