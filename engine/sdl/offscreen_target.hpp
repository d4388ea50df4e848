#pragma once

#include <filesystem>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::sdl {

// A software renderer drawing into a picture in memory: frames without any display, saved as
// PNG files.
class OffscreenTarget {
 public:
  // The size of the picture, normally the reference canvas.
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool Valid() const { return renderer_ != nullptr; }
  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Surface* Surface() const { return surface_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Writes what has been drawn; false with `error` set when the file cannot be written.
  bool SavePng(const std::filesystem::path& file, std::string& error) const;

 private:
  int width_;
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Saves the picture a renderer drew (window or offscreen) as PNG.
bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file, std::string& error);

}  // namespace engine::sdl
