/*
 * Turns a click on the button of its own node into a ShowPanelAction for the panel type in
 * settings. Awake binds the listener, and OnDestroy removes it so that the button cannot call a
 * component that is gone.
 */
#include "game/ui/open_panel_by_type_button.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"

namespace game {

OpenPanelByTypeButton::~OpenPanelByTypeButton() = default;

void OpenPanelByTypeButton::Awake() {
  button = GetComponent<engine::Button>();
  // Through the virtual slot, so a derived button's click runs.
  if (button) listener = button->onClick.AddListener([this] { ClickOnOpenPanelByTypeButton(); });
}

void OpenPanelByTypeButton::OnDestroy() { Unbind(); }

void OpenPanelByTypeButton::Unbind() {
  // Zero means nothing is bound, so a repeated Unbind does nothing.
  if (button && listener) button->onClick.RemoveListener(listener);
  listener = 0;
}

void OpenPanelByTypeButton::ClickOnOpenPanelByTypeButton() {
  ShowPanelAction request;
  request.PanelType = settings.uiPanelType;
  PublisherSubscriber::Publish(request);
}

void OpenPanelByTypeButton::RemapReferences(const engine::CloneMap& map) {
  button = map.Remap(button);
}

}  // namespace game
