/*
 * Builds UI nodes in code, in layers: a node is created under its parent and given a rect
 * transform, then images, labels and buttons are added to it as components. A button combines
 * these pieces, with its caption on a child node of its own. References to the new node or
 * component are returned so that callers can go on adjusting them.
 */
#include "app/parlowen/scene_builder.hpp"

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"

namespace parlowen {

engine::Node& PlacedNode(engine::Node& parent, std::string name, const engine::Rect& rect) {
  engine::Node& node = parent.CreateChild(std::move(name));
  auto& transform = engine::EnsureRectTransform(node);
  // With both anchors and the pivot on the same corner, the position is a plain offset from the
  // parent's corner and the size delta is the full width and height.
  transform.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  transform.SetPivot({0.0f, 0.0f});
  transform.SetAnchoredPosition({rect.x, rect.y});
  transform.SetSizeDelta({rect.width, rect.height});
  return node;
}

engine::Node& StretchedNode(engine::Node& parent, std::string name) {
  engine::Node& node = parent.CreateChild(std::move(name));
  engine::EnsureRectTransform(node).Stretch();
  return node;
}

engine::Image& AddImage(engine::Node& node, const engine::Color& colour) {
  auto& image = node.AddComponent<engine::Image>();
  image.SetColor(colour);
  return image;
}

engine::Label& AddLabel(engine::Node& node, std::string text, float fontSize,
                        const engine::Color& colour, engine::TextAlignment alignment) {
  auto& label = node.AddComponent<engine::Label>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetColor(colour);
  label.SetAlignment(alignment);
  // A label takes no part in hit tests, so a caption lying over a button does not catch the tap
  // meant for the button.
  label.SetRaycastEnabled(false);
  return label;
}

engine::Button& AddButton(engine::Node& parent, std::string name, const engine::Rect& rect,
                          std::string caption, const engine::Color& colour) {
  engine::Node& node = PlacedNode(parent, std::move(name), rect);
  AddImage(node, colour);
  auto& button = node.AddComponent<engine::Button>();
  // The caption node fills the whole button, so centring the text within it centres it on the
  // button.
  engine::Node& text = StretchedNode(node, "Caption");
  auto& label = AddLabel(text, std::move(caption), 40.0f, engine::Color::White(),
                         engine::TextAlignment::Center);
  label.SetVerticalAlignment(engine::VerticalAlignment::Middle);
  label.SetBold(true);
  return button;
}

engine::Node& CreateCanvasRoot(engine::Scene& scene, std::string name, int sortingOrder) {
  engine::Node& root = scene.CreateNode(std::move(name));
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  return root;
}

}  // namespace parlowen
