/*
 * Draws in memory through a software renderer bound to a surface, and writes PNG files from that
 * surface or from pixels read back from any renderer. Both ways end in WritePng, which fetches
 * SDL_image on demand and turns failures into a message for the caller. The constructor only logs
 * a failure, so callers check Valid before drawing.
 */
#include "engine/sdl/offscreen_target.hpp"

#include <SDL.h>

#include "engine/log/log.hpp"
#include "engine/sdl/image_library.hpp"

namespace engine::sdl {

namespace {

bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  // A folder that cannot be made is not reported here: the write below then fails and gives the
  // message.
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::string missing;
  const ImageLibrary* image = ImageLibrary::Get(missing);
  if (!image) {
    error = "cannot write " + file.string() + ": " + missing;
    return false;
  }
  if (image->SavePNG(surface, file.string().c_str()) != 0) {
    error = "cannot write " + file.string() + ": " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    Log::Error(std::string("The offscreen picture could not be made: ") + SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_)
    Log::Error(std::string("The offscreen renderer could not start: ") + SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer draws into the surface, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file, std::string& error) const {
  if (!surface_) {
    error = "no offscreen picture";
    return false;
  }
  // SDL may hold drawing commands back in a batch; without the flush the latest ones could be
  // absent from the picture.
  SDL_RenderFlush(renderer_);
  return WritePng(surface_, file, error);
}

bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file,
                     std::string& error) {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  bool written = false;
  // A null rectangle reads the whole target. The format must be the one the surface was made with,
  // and the surface's own pitch places the rows.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                           surface->pitch) == 0) {
    written = WritePng(surface, file, error);
  } else {
    error = SDL_GetError();
  }
  SDL_FreeSurface(surface);
  return written;
}

}  // namespace engine::sdl
