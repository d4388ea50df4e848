#pragma once

#include <any>

#include "game/core/actions/action_kinds.hpp"
#include "game/core/types/ui_panel_type.hpp"

namespace game {

// Close the visible panels that are not screens.
struct CloseAllPanels {
  using Kind = IEmptyAction;
};

// Close every visible panel.
struct CloseAllScreens {
  using Kind = IEmptyAction;
};

struct ShowPanelAction {
  using Kind = IParameterizedAction;
  UIPanelType PanelType = UIPanelType::Default;
  std::any Data = {};  // the payload the panel expects, or empty
  bool CloseOtherFast = false;
  bool OpenPanelOnTop = false;
};

struct HidePanelAction {
  using Kind = IParameterizedAction;
  UIPanelType PanelType = UIPanelType::Default;
};

}  // namespace game
