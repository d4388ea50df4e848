/*
 * Assembles small UI node trees in code for story tests: a canvas, an in-person text box and a
 * choice button. The canvas and the text box are created inside a tree that already exists, so the
 * caller gets a reference, while the button is a detached template handed over as a unique_ptr.
 * The text box and button builders also point the controlling component at the child components it
 * works with.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/story/in_person_text_field.hpp"
#include "game/ui/choice_button.hpp"

namespace game::testing {

inline constexpr engine::Color kTextColor{0.2f, 0.1f, 0.05f, 1.0f};
inline constexpr engine::Color kButtonColor{0.3f, 0.6f, 0.9f, 1.0f};
inline constexpr engine::Color kButtonTextColor{0.1f, 0.1f, 0.1f, 1.0f};

// Adds the RectTransform at once, so a node made here has one before its caller adds any other UI
// component.
inline engine::Node& UiChild(engine::Node& parent, const std::string& name) {
  engine::Node& node = parent.CreateChild(name);
  node.AddComponent<engine::RectTransform>();
  return node;
}

// The in-person text box: a name bubble (arrow and name) above a content bubble.
inline InPersonTextField& BuildTextBox(engine::Node& parent) {
  engine::Node& box = UiChild(parent, "TextBox");
  // The field keeps plain pointers to this box's layout and to nodes below it, so they are usable
  // only while the box and its children exist.
  auto& field = box.AddComponent<InPersonTextField>();
  field.vlg = &box.AddComponent<engine::VerticalLayout>();
  engine::Node& holder = UiChild(box, "NameHolder");
  field.characterNameHolder = &holder;
  field.nameBg = &holder.AddComponent<engine::Image>();
  field.nameBubbleArrow = &UiChild(holder, "Arrow").AddComponent<engine::Image>();
  field.characterNameText = &UiChild(holder, "Name").AddComponent<engine::Label>();
  engine::Node& content = UiChild(box, "ContentBg");
  field.contentBg = &content.AddComponent<engine::Image>();
  field.contentText = &UiChild(content, "Content").AddComponent<engine::Label>();
  field.contentText->SetColor(kTextColor);
  return field;
}

// A button template (outside the scene) with a background, a label and a ChoiceButton.
inline std::unique_ptr<engine::Node> BuildChoiceButtonTemplate() {
  std::unique_ptr<engine::Node> root = engine::Node::CreateTemplate("ChoiceButton");
  root->AddComponent<engine::RectTransform>();
  auto& background = root->AddComponent<engine::Image>();
  background.SetColor(kButtonColor);
  root->AddComponent<engine::Button>();
  engine::Node& text = root->CreateChild("Text");
  text.AddComponent<engine::RectTransform>();
  auto& label = text.AddComponent<engine::Label>();
  label.SetColor(kButtonTextColor);
  auto& button = root->AddComponent<ChoiceButton>();
  // Both pointers lead into this same tree. Returning root moves only the owning pointer, so they
  // still hold for the caller.
  button.choiceBg = &background;
  button.choiceText = &label;
  return root;
}

inline engine::Node& BuildCanvas(engine::Scene& scene) {
  engine::Node& canvas = scene.CreateNode("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>();
  return canvas;
}

}  // namespace game::testing
