#pragma once

namespace engine {
class Node;
struct Rect;
}  // namespace engine

namespace game {

class UiBuilder;

// The options' button (at `buttonRect` on `card`) to the page of how text is shown and heard:
// text size (normal, large, largest), high contrast and reading aloud. Each row is a caption and
// a button that names the present choice and moves to the next; every choice is kept with the
// player's settings and applies at once. Gives the page (it lies over the card while open).
engine::Node& BuildDisplayOptions(const UiBuilder& ui, engine::Node& card,
                                  const engine::Rect& buttonRect);

}  // namespace game
