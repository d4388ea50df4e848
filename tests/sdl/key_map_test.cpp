// Which SDL keys the game hears, and as what.
#include "engine/sdl/key_map.hpp"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

// Several SDL keys may share one game key: both shifts give Shift, and the keypad Enter and digits
// count as their main-row twins. A key the game does not use must give nullopt rather than some
// default key.
TEST(KeyMap, TurnsTheKeysThePlayerUsesIntoTheGamesKeys) {
  struct Case {
    SDL_Keycode code;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {SDLK_SPACE, Key::Space},  {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return},
      {SDLK_RIGHT, Key::Right},  {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
      {SDLK_TAB, Key::Tab},      {SDLK_LSHIFT, Key::Shift},  {SDLK_RSHIFT, Key::Shift},
      {SDLK_F11, Key::F11},      {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
      {SDLK_1, Key::Digit1},     {SDLK_9, Key::Digit9},      {SDLK_KP_1, Key::Digit1},
      {SDLK_KP_9, Key::Digit9},  {SDLK_0, std::nullopt},  // no answer has the number 0
      {SDLK_KP_0, std::nullopt}, {SDLK_a, std::nullopt},     {SDLK_F10, std::nullopt},
  };
  // The key's name is printed with a failure, since the loop alone would not tell which row broke.
  for (const Case& c : cases) EXPECT_EQ(KeyFromSdl(c.code), c.key) << SDL_GetKeyName(c.code);
}

// DigitOf gives 0 for a key that is no digit, so 0 can never stand for a real answer.
TEST(KeyMap, DigitKeysCountFromOneToNine) {
  for (int digit = 1; digit <= 9; ++digit) EXPECT_EQ(DigitOf(DigitKey(digit)), digit);
  EXPECT_EQ(DigitOf(Key::Space), 0);
  EXPECT_EQ(DigitOf(Key::F11), 0);
}

}  // namespace
}  // namespace engine::sdl
