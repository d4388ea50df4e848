#pragma once

#include <string_view>

namespace game {

// The game's own theme: every key the interface uses, in the layout of the content's theme
// record. The content's record overrides what it holds.
std::string_view ThemeDefaultsJson();

}  // namespace game
