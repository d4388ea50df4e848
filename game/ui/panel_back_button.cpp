/*
 * Turns a button into a way out of the panel around it. Enabling starts a routine that climbs the
 * ancestors until it meets a UIPanel, waits one more frame and binds the click. A click closes
 * that panel and, if a previous type is set, publishes a request to show it.
 */
#include "game/ui/panel_back_button.hpp"

#include <string>

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/ui/ui_panel.hpp"

namespace game {

void PanelBackButton::OnEnable() {
  if (!button) button = GetComponent<engine::Button>();
  StartRoutine(FindPanelAndBind(this));
}

engine::Routine PanelBackButton::FindPanelAndBind(PanelBackButton* self) {
  if (!self->panel) {
    engine::Node* level = self->GetNode().Parent();
    // The climb starts at the parent, so a UIPanel on the button's own node is not considered. A
    // panel on the grandparent is found after two frames.
    while (level && !self->panel) {
      co_await engine::WaitFrame{};
      self->panel = level->GetComponent<UIPanel>();
      level = level->Parent();
    }
    if (!self->panel) {
      engine::Log::Warning("PanelBackButton " + self->GetNode().Name() + " is not inside a panel");
      co_return;
    }
  }
  co_await engine::WaitFrame{};
  self->Bind();
}

void PanelBackButton::Bind() {
  if (panel->IsAScreen()) {
    engine::Log::Error("Hey! You have added the PanelBackButton Component to the Screen Object: " +
                       panel->GetNode().Name() + "! Do not do that .c");
    GetNode().Destroy();
    return;
  }
  if (!button) return;
  // Bind runs again after a later enable; without this a single click would close and publish
  // twice. Listeners added elsewhere go too.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([this] { OnBackButtonClick(); });
  bound = true;
}

void PanelBackButton::OnBackButtonClick() {
  if (panel) panel->ClosePanel([] {});
  if (previousPanelType != UIPanelType::Default) {
    ShowPanelAction request;
    request.PanelType = previousPanelType;
    PublisherSubscriber::Publish(request);
  }
}

void PanelBackButton::RemapReferences(const engine::CloneMap& map) {
  button = map.Remap(button);
  panel = map.Remap(panel);
}

}  // namespace game
