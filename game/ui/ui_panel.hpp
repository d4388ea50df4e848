#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/core/types/ui_panel_type.hpp"

namespace engine {
class Node;
}

namespace game {

class AnimatedObject;

// Base of every full-screen view and overlay. A panel registers under its type with the panel
// system and is shown and closed only through the bus (ShowPanelAction and friends). Visible
// means its object is active. Screens are the base layer of a game state; every other panel is
// an overlay that a plain show request closes.
class UIPanel : public engine::Component {
 public:
  // Authored settings.
  bool isAScreen = false;
  UIPanelType panelType = UIPanelType::Default;
  engine::Node* blocker = nullptr;
  std::vector<AnimatedObject*> animatedObjectsList;
  // Where the panel's title bar ends on the canvas (0: it has none); banners keep below it.
  float titleBarBottom = 0.0f;

  bool IsAScreen() const { return isAScreen; }
  UIPanelType PanelType() const { return panelType; }
  bool IsVisible() const;

  // Makes the panel visible; derived panels call this first, then load `data` (the request's
  // payload, empty for most panels).
  virtual void ShowPanel(const std::any& data, bool panelOpenedOnTop);
  // Hides the panel at once, runs `onComplete`, and for the phone switches the music back to
  // the gameplay source. Derived panels do their own work first, then call this.
  virtual void ClosePanel(const std::function<void()>& onComplete);
  // There is no animated close: `hideFast` changes nothing.
  void HidePanel(bool hideFast);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
