#pragma once

#include "engine/scene/component.hpp"
#include "game/core/types/ui_panel_type.hpp"

namespace engine {
class Button;
}

namespace game {

// A button that asks for a panel by type. Derived buttons (messenger, blog) override the click.
class OpenPanelByTypeButton : public engine::ComponentOf<OpenPanelByTypeButton> {
 public:
  UIPanelType uiPanelType = UIPanelType::Default;
  engine::Button* button = nullptr;

  OpenPanelByTypeButton() = default;
  explicit OpenPanelByTypeButton(UIPanelType type) : uiPanelType(type) {}
  OpenPanelByTypeButton(const OpenPanelByTypeButton& other);
  ~OpenPanelByTypeButton() override;

  virtual void ClickOnOpenPanelByTypeButton();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Unbind();
  int listener = 0;
};

}  // namespace game
