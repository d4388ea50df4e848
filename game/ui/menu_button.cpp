/*
 * Places and builds the menu button: the overload without a rectangle takes MenuButtonRect from
 * the builder's theme and hands it to the other, which publishes a ShowPanelAction on a click.
 */
#include "game/ui/menu_button.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_builder.hpp"

namespace game {

engine::Rect MenuButtonRect(const Theme& theme) {
  const float margin = theme.Size("edgeMargin");
  const float width = theme.Size("topButtonWidth");
  // x is measured from the left: with a reference width of 1000, a margin of 20 and a button 200
  // wide, x is 780 and the right edge falls at 980.
  return {engine::Canvas::ReferenceWidth - margin - width, margin, width,
          theme.Size("topButtonHeight")};
}

engine::Button& BuildMenuButton(const UiBuilder& ui, engine::Node& parent, std::string name) {
  return BuildMenuButton(ui, parent, std::move(name), MenuButtonRect(ui.GetTheme()));
}

engine::Button& BuildMenuButton(const UiBuilder& ui, engine::Node& parent, std::string name,
                                const engine::Rect& rect) {
  engine::Button& button = ShowInterfaceText(
      ui.Button(parent, std::move(name), rect, "", "secondaryButton", "secondaryText"), "hudMenu");
  // Captures nothing, so the click does not depend on the builder or the theme still existing.
  button.onClick.AddListener([] {
    ShowPanelAction request;
    request.PanelType = UIPanelType::MenuOptionsPanel;
    request.OpenPanelOnTop = true;
    PublisherSubscriber::Publish(request);
  });
  return button;
}

}  // namespace game
