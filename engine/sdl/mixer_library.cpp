#include "engine/sdl/mixer_library.hpp"

#include <SDL.h>

namespace engine::sdl {

namespace {

struct Loaded {
  MixerLibrary Functions;
  bool Found = false;
  std::string Error;
};

#ifdef __EMSCRIPTEN__
// The browser build links the library into the program: nothing to load.
Loaded Load() {
  Loaded loaded;
  loaded.Functions = {&Mix_Init,        &Mix_Quit,      &Mix_OpenAudio,    &Mix_CloseAudio,
                      &Mix_AllocateChannels, &Mix_LoadWAV, &Mix_FreeChunk, &Mix_PlayChannel,
                      &Mix_HaltChannel, &Mix_Pause,     &Mix_Resume,       &Mix_Playing,
                      &Mix_Paused,      &Mix_Volume};
  loaded.Found = true;
  return loaded;
}
#else
// The name the library is installed under (its run-time name, without the development link).
constexpr const char* LibraryFile = "libSDL2_mixer-2.0.so.0";

template <class Function>
void Resolve(void* library, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  if (!function && missing.empty()) missing = name;
}

Loaded Load() {
  Loaded loaded;
  void* library = SDL_LoadObject(LibraryFile);
  if (!library) {
    loaded.Error = std::string(LibraryFile) + " cannot be loaded: " + SDL_GetError();
    return loaded;
  }
  MixerLibrary& f = loaded.Functions;
  std::string missing;
  Resolve(library, "Mix_Init", f.Init, missing);
  Resolve(library, "Mix_Quit", f.Quit, missing);
  Resolve(library, "Mix_OpenAudio", f.OpenAudio, missing);
  Resolve(library, "Mix_CloseAudio", f.CloseAudio, missing);
  Resolve(library, "Mix_AllocateChannels", f.AllocateChannels, missing);
  Resolve(library, "Mix_LoadWAV", f.LoadWAV, missing);
  Resolve(library, "Mix_FreeChunk", f.FreeChunk, missing);
  Resolve(library, "Mix_PlayChannel", f.PlayChannel, missing);
  Resolve(library, "Mix_HaltChannel", f.HaltChannel, missing);
  Resolve(library, "Mix_Pause", f.Pause, missing);
  Resolve(library, "Mix_Resume", f.Resume, missing);
  Resolve(library, "Mix_Playing", f.Playing, missing);
  Resolve(library, "Mix_Paused", f.Paused, missing);
  Resolve(library, "Mix_Volume", f.Volume, missing);
  if (!missing.empty()) {
    loaded.Error = std::string(LibraryFile) + " has no " + missing;
    SDL_UnloadObject(library);
    return loaded;
  }
  // Kept loaded: its functions are called until the program ends.
  loaded.Found = true;
  return loaded;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
  static const Loaded loaded = Load();
  if (!loaded.Found) {
    error = loaded.Error;
    return nullptr;
  }
  return &loaded.Functions;
}

}  // namespace engine::sdl
