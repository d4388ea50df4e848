#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

// Keeps a label on the interface text of `key` in the selected language: set when it is added,
// when its node is shown again and in the first frame after the language changes, so that a
// switch of language reaches every screen at once, hidden ones included.
class InterfaceTextLabel : public engine::ComponentOf<InterfaceTextLabel> {
 public:
  std::string key;
  engine::Label* label = nullptr;

  InterfaceTextLabel() = default;
  InterfaceTextLabel(std::string key, engine::Label& label);

  void Refresh();
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  int shownRevision = -1;
};

// The label (or the button's caption) shows the interface text `key` from now on.
engine::Label& ShowInterfaceText(engine::Label& label, std::string key);
engine::Button& ShowInterfaceText(engine::Button& button, std::string key);

}  // namespace game
