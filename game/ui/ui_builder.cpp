/*
 * Creates interface nodes from theme names instead of raw colours and sizes. Placed and Filled
 * make the node and its rectangle, Fill, Shaped and TextOn put a component on it, and the larger
 * pieces such as Button combine these. New nodes are children of the given parent, and the
 * references returned point to components on them.
 */
#include "game/ui/ui_builder.hpp"

#include "engine/assets/resources.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/interface_text_label.hpp"

namespace game {

engine::Node& UiBuilder::Placed(engine::Node& parent, std::string name,
                                const engine::Rect& rect) const {
  engine::Node& node = parent.CreateChild(std::move(name));
  auto& transform = engine::EnsureRectTransform(node);
  // Axis 0 is horizontal and 1 vertical; each call takes the offset and the length along its axis.
  transform.PlaceAlong(0, rect.x, rect.width);
  transform.PlaceAlong(1, rect.y, rect.height);
  return node;
}

engine::Node& UiBuilder::Filled(engine::Node& parent, std::string name) const {
  engine::Node& node = parent.CreateChild(std::move(name));
  engine::EnsureRectTransform(node).Stretch();
  return node;
}

engine::Image& UiBuilder::Fill(engine::Node& node, std::string_view colour) const {
  auto& image = node.AddComponent<engine::Image>();
  image.SetColor(theme_.Colour(colour));
  return image;
}

// The colour is set first and the picture is optional: an unknown icon or one that fails to load
// leaves a plain coloured rectangle, so the piece still shows.
engine::Image& UiBuilder::Shaped(engine::Node& node, std::string_view colour,
                                 std::string_view icon) const {
  engine::Image& image = Fill(node, colour);
  const std::string path = theme_.Icon(icon);
  if (auto picture =
          path.empty() ? std::nullopt : engine::Resources::TryLoad<engine::PictureRef>(path))
    image.SetPicture(*picture);
  return image;
}

engine::Image& UiBuilder::Disc(engine::Node& node, std::string_view colour) const {
  engine::Image& image = Shaped(node, colour, "disc");
  // The disc is decoration, so it is kept out of raycasts and does not take a tap meant for
  // something else.
  image.SetRaycastEnabled(false);
  return image;
}

engine::Label& UiBuilder::TextOn(engine::Node& node, std::string text, std::string_view size,
                                 std::string_view colour, engine::TextAlignment alignment) const {
  auto& label = node.AddComponent<engine::Label>();
  label.SetFont(theme_.font);
  label.SetText(std::move(text));
  label.SetFontSize(theme_.FontSize(size));
  label.SetColor(theme_.Colour(colour));
  label.SetAlignment(alignment);
  // Text stays out of raycasts too; otherwise a caption, which covers its whole button, could take
  // the button's taps.
  label.SetRaycastEnabled(false);
  return label;
}

engine::Label& UiBuilder::Text(engine::Node& parent, std::string name, const engine::Rect& rect,
                               std::string text, std::string_view size, std::string_view colour,
                               engine::TextAlignment alignment) const {
  return TextOn(Placed(parent, std::move(name), rect), std::move(text), size, colour, alignment);
}

engine::Button& UiBuilder::Button(engine::Node& parent, std::string name, const engine::Rect& rect,
                                  std::string caption, std::string_view colour,
                                  std::string_view textColour) const {
  engine::Node& node = Placed(parent, std::move(name), rect);
  Fill(node, colour);
  auto& button = node.AddComponent<engine::Button>();
  // The caption sits on a child stretched over the button, apart from the background image on the
  // button's own node. CaptionOf looks the child up by this name, so the two must change together.
  engine::Node& text = Filled(node, "Caption");
  auto& label = TextOn(text, std::move(caption), "button", textColour);
  label.SetVerticalAlignment(engine::VerticalAlignment::Middle);
  label.SetBold(true);
  return button;
}

engine::Button& UiBuilder::BackButton(engine::Node& parent, std::string name,
                                      engine::Vec2 at) const {
  // The caption starts empty because ShowInterfaceText supplies the text for the key "back". The
  // size is fixed by BackButtonSize; callers choose only the position.
  return ShowInterfaceText(
      Button(parent, std::move(name), {at.x, at.y, BackButtonSize.x, BackButtonSize.y}, "",
             "secondaryButton", "secondaryText"),
      "back");
}

engine::Image& UiBuilder::Icon(engine::Node& parent, std::string name, const engine::Rect& rect,
                               std::string_view icon) const {
  engine::Node& node = Placed(parent, std::move(name), rect);
  auto& image = node.AddComponent<engine::Image>();
  const std::string path = theme_.Icon(icon);
  if (auto picture =
          path.empty() ? std::nullopt : engine::Resources::TryLoad<engine::PictureRef>(path)) {
    image.SetPicture(*picture);
  } else {
    // An image with no picture is drawn as a solid rectangle, which is what Fill relies on, so a
    // missing icon is made fully transparent instead of leaving a block on the screen.
    image.SetColor(engine::Color::Clear());
  }
  image.SetRaycastEnabled(false);
  return image;
}

// Null when the button has no "Caption" child or that child has no label, as may happen with a
// button not made by Button above, so callers must check.
engine::Label* UiBuilder::CaptionOf(engine::Button& button) {
  engine::Node* caption = button.GetNode().Find("Caption");
  return caption ? caption->GetComponent<engine::Label>() : nullptr;
}

}  // namespace game
