#include "engine/assets/resources.hpp"

#include <algorithm>

#include "engine/assets/picture_size.hpp"
#include "engine/files/atomic_file.hpp"

namespace engine {
namespace {

std::filesystem::path& RootPath() {
  static std::filesystem::path root = "Resources";
  return root;
}

// The path below the root, or nullopt when it would leave the root.
std::optional<std::filesystem::path> Relative(std::string_view path) {
  const std::filesystem::path relative(path);
  if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  return relative;
}

bool Matches(const std::filesystem::path& file, const std::string& extension) {
  return extension == "*" || file.extension() == extension;
}

// Rank of a file's extension in the preference list; size() when it does not qualify.
size_t Rank(const std::filesystem::path& file, const std::vector<std::string>& extensions) {
  for (size_t i = 0; i < extensions.size(); ++i)
    if (Matches(file, extensions[i])) return i;
  return extensions.size();
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       const std::vector<std::string>& extensions) {
  const auto relative = Relative(path);
  // A path that would leave the root simply names nothing.
  if (!relative || relative->empty()) return std::nullopt;
  const std::filesystem::path folder = Root() / relative->parent_path();
  const std::string stem = relative->filename().string();
  std::error_code error;
  std::vector<std::filesystem::path> candidates;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || entry.path().stem() != stem) continue;
    if (Rank(entry.path(), extensions) < extensions.size()) candidates.push_back(entry.path());
  }
  if (candidates.empty()) return std::nullopt;
  std::sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
    const size_t ra = Rank(a, extensions);
    const size_t rb = Rank(b, extensions);
    return ra != rb ? ra < rb : a.filename() < b.filename();
  });
  return candidates.front();
}

std::vector<std::filesystem::path> Resources::ListFolder(
    std::string_view folder, const std::vector<std::string>& extensions) {
  std::vector<std::filesystem::path> files;
  const auto relative = Relative(folder);
  if (!relative) {
    Log::Error("Resource path leaves the resource folder: " + std::string(folder));
    return files;
  }
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(Root() / *relative, error)) {
    if (!entry.is_regular_file(error) || Rank(entry.path(), extensions) >= extensions.size())
      continue;
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  // One asset per stem: keep the preferred extension.
  std::vector<std::filesystem::path> unique;
  for (const auto& file : files) {
    auto same = std::find_if(unique.begin(), unique.end(),
                             [&](const auto& kept) { return kept.stem() == file.stem(); });
    if (same == unique.end())
      unique.push_back(file);
    else if (Rank(file, extensions) < Rank(*same, extensions))
      *same = file;
  }
  std::sort(unique.begin(), unique.end(),
            [](const auto& a, const auto& b) { return a.stem() < b.stem(); });
  return unique;
}

std::optional<TextAsset> Resources::ReadText(const std::filesystem::path& file,
                                             std::string& problem) {
  auto text = ReadWholeFile(file);
  if (!text) {
    problem = text.Error();
    return std::nullopt;
  }
  return TextAsset{file.stem().string(), std::move(*text)};
}

std::optional<PictureRef> Resources::ReadPicture(const std::filesystem::path& file,
                                                 std::string& problem) {
  const auto size = ReadPictureSize(file);
  if (!size) {
    problem = "is not a readable PNG or SVG picture";
    return std::nullopt;
  }
  const auto relative = std::filesystem::relative(file, Root());
  std::string path = (relative.parent_path() / relative.stem()).generic_string();
  return PictureRef{std::move(path), size->first, size->second};
}

std::optional<nlohmann::json> Resources::ReadJson(const std::filesystem::path& file,
                                                  std::string& problem) {
  const auto text = ReadWholeFile(file);
  if (!text) {
    problem = text.Error();
    return std::nullopt;
  }
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    problem = "is not valid JSON";
    return std::nullopt;
  }
  return json;
}

}  // namespace engine
