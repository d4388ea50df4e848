#pragma once

#include <SDL_image.h>

#include <string>

namespace engine::sdl {

// SDL_image, loaded the first time a picture is decoded or written instead of with the program:
// the first frame usually has every picture it shows kept rasterised already, and the library
// brings in the decoders of many formats the game never reads.
struct ImageLibrary {
  decltype(&IMG_Load) Load = nullptr;
  decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
  decltype(&IMG_SavePNG) SavePNG = nullptr;

  // The library, loaded once and kept for the rest of the run; nullptr, with `error` saying
  // why, when it or one of its functions cannot be found.
  static const ImageLibrary* Get(std::string& error);
};

}  // namespace engine::sdl
