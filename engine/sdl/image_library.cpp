/*
 * Fills a table of SDL_image function pointers, directly in the browser build and by symbol name
 * from the shared library elsewhere. Get hands it out through a function-local static, so its
 * first call does the loading and later calls reuse that outcome, a failure included.
 */
#include "engine/sdl/image_library.hpp"

#include "engine/sdl/run_time_library.hpp"

namespace engine::sdl {

namespace {

using Loaded = LoadedFunctions<ImageLibrary>;

#ifdef __EMSCRIPTEN__
// The browser build links the library into the program: nothing to load.
Loaded LoadLibrary() {
  Loaded loaded;
  loaded.functions = {&IMG_Load, &IMG_LoadSizedSVG_RW, &IMG_SavePNG};
  return loaded;
}
#else
Loaded LoadLibrary() {
  Loaded loaded;
  RunTimeLibrary library("libSDL2_image-2.0.so.0");
  library.Find("IMG_Load", loaded.functions.Load);
  library.Find("IMG_LoadSizedSVG_RW", loaded.functions.LoadSizedSVG_RW);
  library.Find("IMG_SavePNG", loaded.functions.SavePNG);
  loaded.error = library.Error();
  return loaded;
}
#endif

}  // namespace

const ImageLibrary* ImageLibrary::Get(std::string& error) {
  static const Loaded loaded = LoadLibrary();
  return loaded.Get(error);
}

}  // namespace engine::sdl
