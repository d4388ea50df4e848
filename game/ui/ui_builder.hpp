#pragma once

#include <string>
#include <string_view>

#include "engine/math/rect.hpp"
#include "engine/math/vec2.hpp"
#include "engine/ui/text_layout.hpp"
#include "game/ui/theme.hpp"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {

// Small helpers that build the interface in code with the theme's colours, font and sizes.
// Rectangles are canvas units from the parent's top left.
class UiBuilder {
 public:
  explicit UiBuilder(const Theme& theme) : theme_(theme) {}
  const Theme& GetTheme() const { return theme_; }

  // A node placed at `rect` of its parent.
  engine::Node& Placed(engine::Node& parent, std::string name, const engine::Rect& rect) const;
  // A node filling its parent.
  engine::Node& Filled(engine::Node& parent, std::string name) const;
  // A plain rectangle in a theme colour (it catches taps, so it also blocks what lies beneath).
  engine::Image& Fill(engine::Node& node, std::string_view colour) const;
  // A fill in a theme colour shaped by a white theme picture (tinted); a plain rectangle when
  // the picture is missing.
  engine::Image& Shaped(engine::Node& node, std::string_view colour, std::string_view icon) const;
  // A round mark (the theme's "disc").
  engine::Image& Disc(engine::Node& node, std::string_view colour) const;
  // A label in the theme font: size and colour by theme name.
  engine::Label& Text(engine::Node& parent, std::string name, const engine::Rect& rect,
                      std::string text, std::string_view size, std::string_view colour,
                      engine::TextAlignment alignment = engine::TextAlignment::Center) const;
  // A label on an existing node (filling it).
  engine::Label& TextOn(engine::Node& node, std::string text, std::string_view size,
                        std::string_view colour,
                        engine::TextAlignment alignment = engine::TextAlignment::Center) const;
  // A coloured button with a centred, bold caption (its label is the child "Caption").
  engine::Button& Button(engine::Node& parent, std::string name, const engine::Rect& rect,
                         std::string caption, std::string_view colour = "primaryButton",
                         std::string_view textColour = "primaryText") const;
  // The one back button of every screen: "Назад" in the secondary role, `BackButtonSize` large,
  // its top left at `at`.
  static constexpr engine::Vec2 BackButtonSize{200, 100};
  engine::Button& BackButton(engine::Node& parent, std::string name, engine::Vec2 at) const;
  // A picture of the theme's icons; nothing drawn when the icon is missing.
  engine::Image& Icon(engine::Node& parent, std::string name, const engine::Rect& rect,
                      std::string_view icon) const;
  // The caption label of a button made by Button.
  static engine::Label* CaptionOf(engine::Button& button);

 private:
  const Theme& theme_;
};

}  // namespace game
