#include "engine/assets/resources.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>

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

// The regular files directly in a folder. A listing is kept while the folder's modification time
// stays the same (adding, removing or renaming an entry changes it) and is trusted only once it
// was made well after that time, since a change within the file system's clock tick would keep
// the time unchanged. Looking a picture up listed its whole folder each time, for every face of
// every character on the stage.
std::shared_ptr<const std::vector<std::filesystem::path>> FilesIn(
    const std::filesystem::path& folder) {
  using Clock = std::filesystem::file_time_type::clock;
  constexpr auto Settled = std::chrono::seconds(2);
  struct Listing {
    std::filesystem::file_time_type Modified;
    Clock::time_point Listed;
    std::shared_ptr<const std::vector<std::filesystem::path>> Files;
  };
  static std::mutex guard;
  static std::map<std::filesystem::path, Listing> listings;
  std::error_code error;
  const auto modified = std::filesystem::last_write_time(folder, error);
  if (error) return std::make_shared<const std::vector<std::filesystem::path>>();
  const std::lock_guard lock(guard);
  if (const auto kept = listings.find(folder); kept != listings.end() &&
                                               kept->second.Modified == modified &&
                                               kept->second.Listed - modified > Settled)
    return kept->second.Files;
  auto files = std::make_shared<std::vector<std::filesystem::path>>();
  const auto listed = Clock::now();
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) files->push_back(entry.path());
  }
  if (!error) listings.insert_or_assign(folder, Listing{modified, listed, files});
  return files;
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
  std::vector<std::filesystem::path> candidates;
  const auto files = FilesIn(folder);
  for (const auto& file : *files) {
    if (file.stem() == stem && Rank(file, extensions) < extensions.size())
      candidates.push_back(file);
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
  const auto listed = FilesIn(Root() / *relative);
  for (const auto& file : *listed) {
    if (Rank(file, extensions) < extensions.size()) files.push_back(file);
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
