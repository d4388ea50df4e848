#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine::sdl {

// SDL_mixer, loaded the first time sound is wanted instead of with the program: the library
// and the decoders it brings in cost every start-up time before the first frame, and a run
// without a sound device nothing at all.
struct MixerLibrary {
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Paused) Paused = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;

  // The library, loaded once and kept for the rest of the run; nullptr, with `error` saying
  // why, when it or one of its functions cannot be found.
  static const MixerLibrary* Get(std::string& error);
};

}  // namespace engine::sdl
