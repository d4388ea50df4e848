#include "engine/sdl/sdl_runtime.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/log/log.hpp"

namespace engine::sdl {

bool DisplayConfigured() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  // A driver chosen on purpose (offscreen, dummy, kmsdrm…) counts as a display.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && *driver;
}

SdlRuntime::SdlRuntime(bool video) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Touch and mouse are told apart by the input code; no synthetic duplicates.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  base_ = SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
  if (!base_) Log::Error(std::string("SDL could not start: ") + SDL_GetError());
  if (video) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      video_ = true;
      // When the display cannot be reached SDL falls back to drawing nowhere; a window that
      // nobody can see is no window, unless that driver was asked for by name.
      const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
      const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the hint, else the environment
      if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        video_ = false;
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) display = std::getenv("WAYLAND_DISPLAY");
        videoError_ = display && *display
                          ? std::string("the display \"") + display + "\" cannot be reached"
                          : std::string("no display can be reached");
      }
    } else {
      videoError_ = SDL_GetError();
    }
  }
}

SdlRuntime::~SdlRuntime() {
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (base_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace engine::sdl
