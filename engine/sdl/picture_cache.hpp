#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/sdl/raster_store.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

struct PictureTexture {
  SDL_Texture* Texture = nullptr;
  int Width = 0;
  int Height = 0;
};

// Pictures as textures for one renderer. PNG files are decoded once; SVG files are rasterised
// once for each output size asked for, so they stay sharp at any window size. A file that cannot
// be read is reported once and then drawn as nothing. With a folder for rasterised pictures, an
// SVG rasterised by an earlier launch at the same size is read from there instead.
class PictureCache {
 public:
  explicit PictureCache(SDL_Renderer* renderer, const std::filesystem::path& rasterFolder = {})
      : renderer_(renderer) {
    if (!rasterFolder.empty()) store_.emplace(rasterFolder);
  }
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // `width` and `height` are the output pixels the picture will cover (used for SVG only).
  PictureTexture Get(const std::filesystem::path& file, int width, int height);
  // Call once per drawn frame: pictures not drawn for a few seconds' worth of drawn frames are
  // released (a window being resized would otherwise keep every size it went through).
  void EndFrame();
  void Clear();
  size_t Size() const { return textures_.size(); }

  // Pictures decoded or rasterised; those read from the folder of rasterised pictures are not.
  size_t DecodeCount() const { return decoded_; }

  // For a window: an SVG that no earlier launch rasterised at the size asked for is rasterised
  // at half that size in the first frame, and at its own size the next time it is drawn. The
  // very first launch then shows its first frame without waiting for the whole key art (most
  // of that frame's work); the picture is sharp from the next frame on.
  void RasteriseCoarselyInTheFirstFrame() { coarseFirstFrame_ = true; }
  // Pictures drawn coarser than asked for: another frame should be drawn.
  bool HasCoarsePictures() const { return coarse_ > 0; }

 private:
  SDL_Renderer* renderer_;
  std::optional<RasterStore> store_;
  struct Entry {
    PictureTexture Picture;
    std::uint64_t LastUsed = 0;
    bool Coarse = false;
  };
  void Release(Entry& entry);
  std::map<std::tuple<std::string, int, int>, Entry> textures_;
  std::uint64_t frame_ = 0;
  std::set<std::string> failed_;
  size_t decoded_ = 0;
  bool coarseFirstFrame_ = false;
  size_t coarse_ = 0;
};

bool IsVectorPicture(const std::filesystem::path& file);

}  // namespace engine::sdl
