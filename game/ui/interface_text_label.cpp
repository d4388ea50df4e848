/*
 * Ties a label to an interface text by its key. ShowInterfaceText finds or adds the component on
 * the label's node, hands it the key and label, and refreshes it at once. After that OnEnable and
 * Update compare the revision last shown with LocalizationManager's and fetch the text again only
 * when the two differ.
 */
#include "game/ui/interface_text_label.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/ui/ui_builder.hpp"

namespace game {

InterfaceTextLabel::InterfaceTextLabel(std::string key, engine::Label& label)
    : key(std::move(key)), label(&label) {}

void InterfaceTextLabel::Refresh() {
  // Recorded even when label is null, so a component without a label does not refresh again every
  // frame.
  shownRevision = LocalizationManager::LanguageRevision();
  if (label) label->SetText(InterfaceTexts::Get(key));
}

void InterfaceTextLabel::RemapReferences(const engine::CloneMap& map) { label = map.Remap(label); }

void InterfaceTextLabel::OnEnable() {
  if (shownRevision != LocalizationManager::LanguageRevision()) Refresh();
}

void InterfaceTextLabel::Update() {
  if (shownRevision != LocalizationManager::LanguageRevision()) Refresh();
}

engine::Label& ShowInterfaceText(engine::Label& label, std::string key) {
  engine::Node& node = label.GetNode();
  // A second call on the same node swaps the key of the component already there instead of adding
  // a rival.
  auto* shown = node.GetComponent<InterfaceTextLabel>();
  if (!shown)
    shown = &node.AddComponent<InterfaceTextLabel>(std::move(key), label);
  else
    shown->key = std::move(key);
  shown->label = &label;
  shown->Refresh();
  return label;
}

engine::Button& ShowInterfaceText(engine::Button& button, std::string key) {
  if (engine::Label* caption = UiBuilder::CaptionOf(button))
    ShowInterfaceText(*caption, std::move(key));
  return button;
}

}  // namespace game
