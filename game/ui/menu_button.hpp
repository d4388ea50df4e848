#pragma once

#include <string>

#include "engine/math/rect.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

struct Theme;
class UiBuilder;

// Where the way to the menu sits on every screen of play: the top right corner, the theme's
// "edgeMargin" from both edges, "topButtonWidth" by "topButtonHeight".
engine::Rect MenuButtonRect(const Theme& theme);

// "Меню": opens the options over whatever is shown, so closing them goes back to it (a chat, a
// countdown, a journey or the scene). At MenuButtonRect unless given a place.
engine::Button& BuildMenuButton(const UiBuilder& ui, engine::Node& parent, std::string name);
engine::Button& BuildMenuButton(const UiBuilder& ui, engine::Node& parent, std::string name,
                                const engine::Rect& rect);

}  // namespace game
