#include "engine/sdl/picture_cache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/log/log.hpp"
#include "engine/sdl/image_library.hpp"

namespace engine::sdl {

namespace {

// The picture's pixels: a vector picture rasterised at that size, any other decoded. nullptr,
// with `error` saying why, when it cannot be.
SDL_Surface* Decode(const std::string& file, bool vector, int width, int height,
                    std::string& error) {
  const ImageLibrary* image = ImageLibrary::Get(error);
  if (!image) return nullptr;
  SDL_Surface* surface = nullptr;
  if (!vector) {
    surface = image->Load(file.c_str());
  } else if (SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb")) {
    surface = image->LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
  }
  if (!surface) error = SDL_GetError();
  return surface;
}

}  // namespace

bool IsVectorPicture(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".svg";
}

PictureCache::~PictureCache() { Clear(); }

void PictureCache::Release(Entry& entry) {
  if (entry.Picture.Texture) SDL_DestroyTexture(entry.Picture.Texture);
  if (entry.Coarse) --coarse_;
}

void PictureCache::Clear() {
  for (auto& [key, entry] : textures_) Release(entry);
  textures_.clear();
}

void PictureCache::EndFrame() {
  constexpr std::uint64_t IdleFrames = 600;
  ++frame_;
  // A coarse picture the second frame did not draw again is not drawn any more.
  if (coarse_ > 0 && frame_ > 1) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (it->second.Coarse) {
        Release(it->second);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (frame_ % 60 != 0) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.LastUsed > IdleFrames) {
      Release(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

PictureTexture PictureCache::Get(const std::filesystem::path& file, int width, int height) {
  const bool vector = IsVectorPicture(file);
  const std::string name = file.string();
  if (!vector) width = height = 0;
  // Sizes are rounded up to a few pixels' steps so that a scroll or a fade does not rasterise
  // the same picture at many neighbouring sizes.
  if (vector) {
    width = std::max(1, (width + 3) / 4 * 4);
    height = std::max(1, (height + 3) / 4 * 4);
  }
  const auto key = std::make_tuple(name, width, height);
  if (auto found = textures_.find(key); found != textures_.end()) {
    if (!found->second.Coarse || frame_ == 0) {
      found->second.LastUsed = frame_;
      return found->second.Picture;
    }
    // Drawn coarsely in the first frame: rasterised at its own size now.
    Release(found->second);
    textures_.erase(found);
  }
  if (failed_.count(name)) return {};

  SDL_Surface* surface = vector && store_ ? store_->Load(file, width, height) : nullptr;
  bool coarse = false;
  if (!surface) {
    coarse = vector && coarseFirstFrame_ && frame_ == 0;
    std::string error;
    surface = coarse ? Decode(name, vector, std::max(1, width / 2), std::max(1, height / 2), error)
                     : Decode(name, vector, width, height, error);
    if (!surface) {
      failed_.insert(name);
      Log::Error("Picture could not be loaded: " + name + " (" + error + ")");
      return {};
    }
    ++decoded_;
    if (vector && store_ && !coarse) store_->Keep(file, width, height, surface);
  }
  PictureTexture picture;
  // Every texture in the channel order the text is drawn in: a renderer emulated without a GPU
  // compiles far slower shaders for another one (most of the first frame's presenting).
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (SDL_Surface* same = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
      SDL_FreeSurface(surface);
      surface = same;
    }
  }
  picture.Texture = SDL_CreateTextureFromSurface(renderer_, surface);
  picture.Width = surface->w;
  picture.Height = surface->h;
  SDL_FreeSurface(surface);
  if (picture.Texture) SDL_SetTextureBlendMode(picture.Texture, SDL_BLENDMODE_BLEND);
  textures_[key] = Entry{picture, frame_, coarse};
  if (coarse) ++coarse_;
  return picture;
}

}  // namespace engine::sdl
