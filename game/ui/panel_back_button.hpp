#pragma once

#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "game/core/types/ui_panel_type.hpp"

namespace engine {
class Button;
}

namespace game {

class UIPanel;

// Closes the panel it sits in and, when set, asks for the previous panel. It finds its panel by
// walking up the hierarchy one level a frame; on a screen it refuses to work and removes itself.
class PanelBackButton : public engine::ComponentOf<PanelBackButton> {
 public:
  UIPanelType previousPanelType = UIPanelType::Default;
  engine::Button* button = nullptr;
  UIPanel* panel = nullptr;

  PanelBackButton() = default;
  explicit PanelBackButton(UIPanelType previous) : previousPanelType(previous) {}

  // Whether the click is bound (the panel was found and is not a screen).
  bool IsBound() const { return bound; }
  void OnBackButtonClick();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override;

 private:
  static engine::Routine FindPanelAndBind(PanelBackButton* self);
  void Bind();
  bool bound = false;
};

}  // namespace game
