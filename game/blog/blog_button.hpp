#pragma once

#include "game/ui/open_panel_by_type_button.hpp"

namespace game {

// The phone's blog button: while the story is in blog mode it goes back to the post being
// written; otherwise it opens its panel (the blog feed).
class BlogButton : public engine::ComponentOf<BlogButton, OpenPanelByTypeButton> {
 public:
  BlogButton() { settings.uiPanelType = UIPanelType::BlogPanel; }
  explicit BlogButton(UIPanelType type) { settings.uiPanelType = type; }

  void ClickOnOpenPanelByTypeButton() override;
};

}  // namespace game
