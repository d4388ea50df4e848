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
  // What the scene authors; a copy (a template's instance) keeps all of it, and a field
  // added here is copied with the rest. What the object builds while it runs stays outside.
  struct Settings {
    UIPanelType uiPanelType = UIPanelType::Default;
  };
  Settings settings;
  engine::Button* button = nullptr;

  OpenPanelByTypeButton() = default;
  explicit OpenPanelByTypeButton(UIPanelType type) : settings{type} {}
  // The settings and the button, which the copy's references remap to its own.
  OpenPanelByTypeButton(const OpenPanelByTypeButton& other)
      : engine::ComponentOf<OpenPanelByTypeButton>(other),
        settings(other.settings),
        button(other.button) {}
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
