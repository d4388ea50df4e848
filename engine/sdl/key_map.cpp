/*
 * Translates SDL key codes into the game's keys: digits by arithmetic on two contiguous ranges,
 * the rest through a switch in which several codes may share one key.
 */
#include "engine/sdl/key_map.hpp"

namespace engine::sdl {

std::optional<Key> KeyFromSdl(SDL_Keycode code) {
  // SDLK_3 lies 2 after SDLK_1, so it gives DigitKey(3); zero is outside both ranges and ends as
  // nullopt.
  if (code >= SDLK_1 && code <= SDLK_9) return DigitKey(static_cast<int>(code - SDLK_1) + 1);
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
    return DigitKey(static_cast<int>(code - SDLK_KP_1) + 1);
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back key
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::Shift;
    case SDLK_F11:
      return Key::F11;
    default:
      return std::nullopt;
  }
}

}  // namespace engine::sdl
