#pragma once

#include <SDL_keycode.h>

#include <optional>

#include "engine/input/keyboard.hpp"

namespace engine::sdl {

// The game's key for an SDL key code, or none for a key the game does not use. The number row
// and the keypad's digits are the same digit; both Enters are Return; both Shifts are Shift.
std::optional<Key> KeyFromSdl(SDL_Keycode code);

}  // namespace engine::sdl
