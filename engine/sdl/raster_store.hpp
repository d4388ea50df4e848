#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine::sdl {

// Vector pictures rasterised by an earlier launch, kept in a folder of their own so that a
// launch draws its first frame without rasterising them again. An entry names the picture's
// file, its size and modification time and the pixel size it was rasterised at: a changed
// file or another size is simply not found. A damaged or foreign entry is not found either;
// the oldest entries go once the folder holds more than `capacity`.
class RasterStore {
 public:
  explicit RasterStore(std::filesystem::path folder, size_t capacity = 64);

  // A new surface (the caller frees it), or nullptr when no entry matches.
  SDL_Surface* Load(const std::filesystem::path& picture, int width, int height) const;
  // Keeps `surface` as the picture rasterised at width × height; a write that fails keeps
  // nothing (the picture is rasterised again next time).
  void Keep(const std::filesystem::path& picture, int width, int height,
            SDL_Surface* surface) const;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  // What tells this picture at this size apart from every other, "" when the file is gone.
  static std::string KeyOf(const std::filesystem::path& picture, int width, int height);
  std::filesystem::path EntryFile(const std::string& key) const;
  void RemoveOldest() const;

  std::filesystem::path folder_;
  size_t capacity_;
};

}  // namespace engine::sdl
