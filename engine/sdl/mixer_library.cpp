/*
 * Fills a table of SDL_mixer function pointers, from the linked-in functions in the browser build
 * and by symbol name from the shared library elsewhere. Get keeps the result in a function-local
 * static, so loading is tried once and a failure is reported again to later callers.
 */
#include "engine/sdl/mixer_library.hpp"

#include "engine/sdl/run_time_library.hpp"

namespace engine::sdl {

namespace {

using Loaded = LoadedFunctions<MixerLibrary>;

#ifdef __EMSCRIPTEN__
// The browser build links the library into the program: nothing to load.
Loaded LoadLibrary() {
  Loaded loaded;
  // Filled by position: the order here must match the order of the fields in MixerLibrary.
  loaded.functions = {
      &Mix_Init,    &Mix_Quit,      &Mix_OpenAudio,   &Mix_CloseAudio,  &Mix_AllocateChannels,
      &Mix_LoadWAV, &Mix_FreeChunk, &Mix_PlayChannel, &Mix_HaltChannel, &Mix_Pause,
      &Mix_Resume,  &Mix_Playing,   &Mix_Paused,      &Mix_Volume};
  return loaded;
}
#else
Loaded LoadLibrary() {
  Loaded loaded;
  RunTimeLibrary library("libSDL2_mixer-2.0.so.0");
  MixerLibrary& f = loaded.functions;
  // Each name is paired by hand with its field, so a function added to the struct needs a line
  // here and an entry in the browser list.
  library.Find("Mix_Init", f.Init);
  library.Find("Mix_Quit", f.Quit);
  library.Find("Mix_OpenAudio", f.OpenAudio);
  library.Find("Mix_CloseAudio", f.CloseAudio);
  library.Find("Mix_AllocateChannels", f.AllocateChannels);
  library.Find("Mix_LoadWAV", f.LoadWAV);
  library.Find("Mix_FreeChunk", f.FreeChunk);
  library.Find("Mix_PlayChannel", f.PlayChannel);
  library.Find("Mix_HaltChannel", f.HaltChannel);
  library.Find("Mix_Pause", f.Pause);
  library.Find("Mix_Resume", f.Resume);
  library.Find("Mix_Playing", f.Playing);
  library.Find("Mix_Paused", f.Paused);
  library.Find("Mix_Volume", f.Volume);
  loaded.error = library.Error();
  return loaded;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
  static const Loaded loaded = LoadLibrary();
  return loaded.Get(error);
}

}  // namespace engine::sdl
