#pragma once

#include <string>

#include "engine/math/rect.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

class UiBuilder;

// Where the way to the menu sits on every screen of play: the top right corner.
inline constexpr engine::Rect MenuButtonRect{engine::Canvas::ReferenceWidth - 300.0f, 40.0f, 260.0f,
                                             110.0f};

// "Меню": opens the options over whatever is shown, so closing them goes back to it (a chat, a
// countdown, a journey or the scene).
engine::Button& BuildMenuButton(const UiBuilder& ui, engine::Node& parent, std::string name,
                                const engine::Rect& rect = MenuButtonRect);

}  // namespace game
