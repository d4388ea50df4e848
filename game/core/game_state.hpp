#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// The screen the game is on; a change closes every panel and shows the new state's screen.
enum class GameState : std::int32_t {
  None = 0,             // before the panel system has started
  Menu = 1,             // main menu
  PreGame = 2,          // chapter selection
  Game = 3,             // a chapter is being played
  ChapterComplete = 4,  // the chapter's last line was reached
};

std::string_view ToString(GameState state);

}  // namespace game
