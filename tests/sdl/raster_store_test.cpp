// Rasterised pictures kept between launches: found again only for the same file, unchanged, at
// the same size; a damaged entry is no entry; the folder stays within its capacity.
#include "engine/sdl/raster_store.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "engine/sdl/picture_cache.hpp"
#include "tests/engine/support/temp_folder.hpp"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBadge =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)"
    R"(<circle cx="20" cy="20" r="16" fill="#c0392b"/></svg>)";

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A small picture with every pixel different, so that a row or channel out of place shows (in
// the channel order the SVG rasteriser gives).
SDL_Surface* Gradient(int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  auto* pixels = static_cast<unsigned char*>(surface->pixels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * 4; ++x)
      pixels[y * surface->pitch + x] = static_cast<unsigned char>(x * 7 + y * 13);
  return surface;
}

// The same colours in every pixel, whatever channel order each surface keeps them in.
bool SamePixels(SDL_Surface* kept, SDL_Surface* loaded) {
  SDL_Surface* a = SDL_ConvertSurfaceFormat(kept, loaded->format->format, 0);
  bool same = a && a->w == loaded->w && a->h == loaded->h;
  for (int y = 0; same && y < a->h; ++y) {
    same = std::memcmp(static_cast<unsigned char*>(a->pixels) + y * a->pitch,
                       static_cast<unsigned char*>(loaded->pixels) + y * loaded->pitch,
                       static_cast<size_t>(a->w) * 4) == 0;
  }
  SDL_FreeSurface(a);
  return same;
}

size_t EntriesIn(const fs::path& folder) {
  size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    count += entry.path().extension() == ".raster";
  return count;
}

TEST(RasterStore, GivesBackWhatItKeptForTheSameFileAndSizeOnly) {
  testing::TempFolder folder;
  const fs::path picture = folder / "badge.svg";
  WriteText(picture, kBadge);
  const RasterStore store(folder / "pictures");
  SDL_Surface* kept = Gradient(12, 5);
  EXPECT_EQ(store.Load(picture, 12, 5), nullptr);
  store.Keep(picture, 12, 5, kept);

  SDL_Surface* loaded = store.Load(picture, 12, 5);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(SamePixels(kept, loaded));
  SDL_FreeSurface(loaded);
  EXPECT_EQ(store.Load(picture, 16, 5), nullptr);  // another size
  EXPECT_EQ(store.Load(folder / "other.svg", 12, 5), nullptr);

  // The picture edited since: its entry no longer matches.
  WriteText(picture, std::string(kBadge) + "\n<!-- edited -->");
  EXPECT_EQ(store.Load(picture, 12, 5), nullptr);
  SDL_FreeSurface(kept);
}

TEST(RasterStore, ADamagedEntryIsNotFound) {
  testing::TempFolder folder;
  const fs::path picture = folder / "badge.svg";
  WriteText(picture, kBadge);
  const RasterStore store(folder / "pictures");
  SDL_Surface* kept = Gradient(8, 8);
  store.Keep(picture, 8, 8, kept);
  SDL_FreeSurface(kept);
  ASSERT_EQ(EntriesIn(store.Folder()), 1u);
  const fs::path entry = fs::directory_iterator(store.Folder())->path();
  std::ifstream in(entry, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  const std::string damaged[] = {
      whole.substr(0, whole.size() - 1),  // cut short
      whole + "x",                        // longer than its size says
      "other " + whole,                   // not an entry
      whole.substr(0, whole.size() / 2),  // cut in the pixels
      whole.substr(0, 10),                // cut in the first line
  };
  for (const std::string& text : damaged) {
    WriteText(entry, text);
    EXPECT_EQ(store.Load(picture, 8, 8), nullptr) << text.size() << " bytes";
  }
}

TEST(RasterStore, TheOldestEntriesGoBeyondItsCapacity) {
  testing::TempFolder folder;
  const fs::path picture = folder / "badge.svg";
  WriteText(picture, kBadge);
  const RasterStore store(folder / "pictures", 2);
  SDL_Surface* kept = Gradient(4, 4);
  for (int width : {4, 8, 12}) store.Keep(picture, width, 4, kept);
  SDL_FreeSurface(kept);
  EXPECT_EQ(EntriesIn(store.Folder()), 2u);
}

// A later launch draws the picture from the folder without rasterising it.
TEST(RasterStore, ALaterPictureCacheReadsWhatAnEarlierOneRasterised) {
  testing::TempFolder folder;
  const fs::path picture = folder / "badge.svg";
  WriteText(picture, kBadge);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  for (int launch = 0; launch < 2; ++launch) {
    PictureCache cache(renderer, folder / "pictures");
    const PictureTexture drawn = cache.Get(picture, 100, 100);
    ASSERT_NE(drawn.Texture, nullptr);
    EXPECT_EQ(drawn.Width, 100);
    EXPECT_EQ(cache.DecodeCount(), launch == 0 ? 1u : 0u) << "launch " << launch;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
}  // namespace engine::sdl
