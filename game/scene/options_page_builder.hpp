#pragma once

#include <string>

namespace engine {
class Button;
class Node;
struct Rect;
}  // namespace engine

namespace game {

class UiBuilder;

// A page of settings that lies over the options card while open: its "<name> Button" on the card
// at `buttonRect` opens it, its "<name> Close Button" at the bottom goes back to the card.
struct OptionsPage {
  engine::Button& open;
  engine::Node& page;
  std::string name;
};

// The opening button, the page ("<name> Options", over the whole card, so build it last on the
// card: it catches every tap meant for the card) and its title, both showing `titleKey`.
OptionsPage BeginOptionsPage(const UiBuilder& ui, engine::Node& card, const std::string& name,
                             const char* titleKey, const engine::Rect& buttonRect);
// Row `index` of the page: a caption showing `captionKey` and the button, named `buttonName`,
// whose caption names the present choice.
engine::Button& AddOptionsRow(const UiBuilder& ui, engine::Node& page, int index,
                              const char* captionKey, const std::string& buttonName);
// The page's back button, after its rows; the page starts closed.
void EndOptionsPage(const UiBuilder& ui, const OptionsPage& page);

}  // namespace game
