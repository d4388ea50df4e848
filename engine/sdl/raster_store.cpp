/*
 * Keeps rasterised pictures on disk, one file per picture and size, so that a later launch can
 * read pixels instead of rasterising. Keep and Load build the same key from the picture's path,
 * state and requested size; its hash names the file and its full text is stored inside to be
 * compared. Whatever goes wrong while reading is a miss, returned as nullptr, and the caller
 * rasterises as usual. After each successful write the oldest entries beyond the capacity are
 * removed.
 */
#include "engine/sdl/raster_store.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/files/atomic_file.hpp"

namespace engine::sdl {

namespace {

namespace fs = std::filesystem;

// An entry: this line, the key and a line break, the width and the height as 32-bit numbers,
// then the rows of pixels (32-bit ARGB, the format the picture cache makes its textures in).
constexpr std::string_view kMagic = "parlowen raster 2\n";
constexpr const char* kExtension = ".raster";
// Load and Keep both count 4 bytes to a pixel. Another format needs a new first line as well, or
// entries already on disk would be read with the wrong channels.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// A width or height larger than this is no picture of ours (the canvas is 1080 × 1920).
constexpr int kLargestSide = 16384;

// Lowest byte first on every machine: 1080, which is 0x438, is written as 38 04 00 00.
void PutNumber(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFFu);
}

// Consumes 4 bytes from the front of the view, or nothing when fewer are left. The cast to
// unsigned char stops bytes from 0x80 up from being sign-extended over the higher ones.
bool TakeNumber(std::string_view& in, std::uint32_t& value) {
  if (in.size() < 4) return false;
  value = 0;
  for (int i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[static_cast<size_t>(i)]))
             << (8 * i);
  in.remove_prefix(4);
  return true;
}

}  // namespace

RasterStore::RasterStore(fs::path folder, size_t capacity)
    : folder_(std::move(folder)), capacity_(std::max<size_t>(1, capacity)) {}

// Size and modification time are part of the key, so an edited picture no longer matches its old
// entry, which stays until RemoveOldest reaches it. An empty key means the file could not be
// examined, and both callers then give up.
std::string RasterStore::KeyOf(const fs::path& picture, int width, int height) {
  std::error_code error;
  const fs::path absolute = fs::absolute(picture, error);
  const auto size = fs::file_size(picture, error);
  if (error) return {};
  const auto changed = fs::last_write_time(picture, error);
  if (error) return {};
  return (absolute.empty() ? picture : absolute).string() + '\n' + std::to_string(size) + '\n' +
         std::to_string(static_cast<long long>(changed.time_since_epoch().count())) + '\n' +
         std::to_string(width) + 'x' + std::to_string(height);
}

fs::path RasterStore::EntryFile(const std::string& key) const {
  char name[32];
  // Two keys may share a hash and so a file; the later write replaces the earlier entry, and the
  // key comparison in Load keeps them apart.
  std::snprintf(name, sizeof name, "%016zx", std::hash<std::string>{}(key));
  return folder_ / (std::string(name) + kExtension);
}

SDL_Surface* RasterStore::Load(const fs::path& picture, int width, int height) const {
  const std::string key = KeyOf(picture, width, height);
  if (key.empty()) return nullptr;
  const auto text = ReadPrivateFile(EntryFile(key));
  if (!text) return nullptr;
  std::string_view in = *text;
  // Another picture whose key has the same hash, or an entry cut short, is no match.
  if (in.substr(0, kMagic.size()) != kMagic) return nullptr;
  in.remove_prefix(kMagic.size());
  // The length is checked before the byte after the key is read. That byte must be the line break,
  // so a key that merely begins the stored one does not match.
  if (in.substr(0, key.size()) != key || in.size() <= key.size() || in[key.size()] != '\n')
    return nullptr;
  in.remove_prefix(key.size() + 1);
  std::uint32_t w = 0, h = 0;
  if (!TakeNumber(in, w) || !TakeNumber(in, h)) return nullptr;
  // Bounding both sides first keeps the sizes below from overflowing: 16384 × 16384 × 4 is 1 GiB
  // at most.
  if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide) return nullptr;
  const size_t row = static_cast<size_t>(w) * 4;
  // The length must be exact: a 2 × 3 picture needs 24 bytes, no fewer and no more.
  if (in.size() != row * h) return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, kFormat);
  if (!surface) return nullptr;
  auto* pixels = static_cast<unsigned char*>(surface->pixels);
  // Copied row by row because a surface's pitch may be wider than its pixels; the file holds no
  // padding.
  for (std::uint32_t y = 0; y < h; ++y)
    std::memcpy(pixels + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
                in.data() + row * y, row);
  return surface;
}

void RasterStore::Keep(const fs::path& picture, int width, int height, SDL_Surface* surface) const {
  const std::string key = KeyOf(picture, width, height);
  if (key.empty() || !surface) return;
  // Makes a converted copy, so the caller's surface is left unchanged and still belongs to the
  // caller.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, kFormat, 0);
  if (!rgba) return;
  std::string out(kMagic);
  out += key;
  out += '\n';
  // The surface's real size is stored, which may differ from the requested size in the key.
  PutNumber(out, static_cast<std::uint32_t>(rgba->w));
  PutNumber(out, static_cast<std::uint32_t>(rgba->h));
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  const auto* pixels = static_cast<const char*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    out.append(pixels + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), row);
  SDL_FreeSurface(rgba);
  if (!CreatePrivateDirectories(folder_)) return;
  // Not flushed: the next launch that finds an entry cut short rasterises the picture again.
  if (WriteFileAtomically(EntryFile(key), out, Durability::Unflushed)) RemoveOldest();
}

void RasterStore::RemoveOldest() const {
  std::vector<std::pair<fs::file_time_type, fs::path>> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    // Files with another extension are neither counted nor deleted.
    if (it->path().extension() != kExtension || !it->is_regular_file(error)) continue;
    entries.emplace_back(it->last_write_time(error), it->path());
  }
  if (entries.size() <= capacity_) return;
  // Pairs sort by time first, oldest in front. Reading an entry does not renew its write time, so
  // age counts from when it was written.
  std::sort(entries.begin(), entries.end());
  // With 5 entries and a capacity of 3, i takes 0 and 1. Adding on the left avoids an unsigned
  // subtraction.
  for (size_t i = 0; i + capacity_ < entries.size(); ++i) fs::remove(entries[i].second, error);
}

}  // namespace engine::sdl
