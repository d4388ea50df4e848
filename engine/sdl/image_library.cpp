#include "engine/sdl/image_library.hpp"

#include "engine/sdl/run_time_library.hpp"

namespace engine::sdl {

namespace {

struct Loaded {
  ImageLibrary Functions;
  bool Found = false;
  std::string Error;
};

#ifdef __EMSCRIPTEN__
// The browser build links the library into the program: nothing to load.
Loaded LoadLibrary() {
  Loaded loaded;
  loaded.Functions = {&IMG_Load, &IMG_LoadSizedSVG_RW, &IMG_SavePNG};
  loaded.Found = true;
  return loaded;
}
#else
Loaded LoadLibrary() {
  Loaded loaded;
  RunTimeLibrary library("libSDL2_image-2.0.so.0");
  library.Find("IMG_Load", loaded.Functions.Load);
  library.Find("IMG_LoadSizedSVG_RW", loaded.Functions.LoadSizedSVG_RW);
  library.Find("IMG_SavePNG", loaded.Functions.SavePNG);
  loaded.Found = library.Usable();
  loaded.Error = library.Error();
  return loaded;
}
#endif

}  // namespace

const ImageLibrary* ImageLibrary::Get(std::string& error) {
  static const Loaded loaded = LoadLibrary();
  if (!loaded.Found) {
    error = loaded.Error;
    return nullptr;
  }
  return &loaded.Functions;
}

}  // namespace engine::sdl
