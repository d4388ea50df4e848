#include "game/ui/back_key.hpp"

#include "engine/frame/application.hpp"
#include "engine/frame/engine.hpp"
#include "engine/scene/node.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/ui/panel_back_button.hpp"
#include "game/ui/ui_panel_system.hpp"

namespace game {
namespace {

// The panels a player closes with their own back or close button; the story's panels (an open
// chat, the blog writer, the timers, the cutscene, the ending) stay, and the menu opens over them.
bool ClosesOnBack(UIPanelType type) {
  switch (type) {
    case UIPanelType::MenuOptionsPanel:
    case UIPanelType::CreditsPanel:
    case UIPanelType::McPhonePanel:
    case UIPanelType::MessengerPanel:
    case UIPanelType::ChatPreviewPanel:
    case UIPanelType::BlogPanel:
    case UIPanelType::PublicationPreviewPanel:
    case UIPanelType::StoryLogPanel:
      return true;
    default:
      return false;
  }
}

}  // namespace

void BackKey::Update() {
  engine::Engine* engine = GameServices::Engine();
  if (engine && engine->Keys().WasReleasedThisFrame(engine::Key::Escape)) OnBack();
}

bool BackKey::IsAskingToQuit() const { return quitQuestion && quitQuestion->ActiveSelf(); }

void BackKey::OnBack() {
  if (IsAskingToQuit()) {
    CancelQuit();
    return;
  }
  UIPanel* top = nullptr;
  if (panelSystem)
    for (UIPanel* panel : panelSystem->VisiblePanels())
      if (!panel->IsAScreen()) top = panel;
  if (top && ClosesOnBack(top->PanelType())) {
    // The panel's own way back where it has one: it may lead to the panel it was opened from,
    // and while the panel hides it (the blog feed while a post counts down) the panel stays.
    PanelBackButton* own = top->GetNode().GetComponentInChildren<PanelBackButton>(true);
    if (own && own->IsBound() && own->GetNode().ActiveInHierarchy()) {
      own->OnBackButtonClick();
      return;
    }
    if (!own || own->GetNode().ActiveInHierarchy()) {
      top->ClosePanel([] {});
      return;
    }
  }
  switch (GameStateSystem::CurrentState()) {
    case GameState::Game: {
      ShowPanelAction request;
      request.PanelType = UIPanelType::MenuOptionsPanel;
      request.OpenPanelOnTop = top != nullptr;  // the story's panel stays beneath
      PublisherSubscriber::Publish(request);
      return;
    }
    case GameState::PreGame:
      GameStateSystem::SetCurrentState(GameState::Menu);
      return;
    case GameState::ChapterComplete: {
      // What the "main menu" buttons of the chapter's end and of an ending do.
      GameStateSystem::SetCurrentState(GameState::Menu);
      ShowPanelAction menu;
      menu.PanelType = UIPanelType::MainMenuScreen;
      PublisherSubscriber::Publish(menu);
      return;
    }
    default:
      if (quitQuestion) quitQuestion->SetActive(true);
  }
}

void BackKey::ConfirmQuit() {
  CancelQuit();
  engine::Application::Quit();
}

void BackKey::CancelQuit() {
  if (quitQuestion) quitQuestion->SetActive(false);
}

void BackKey::RemapReferences(const engine::CloneMap& map) {
  panelSystem = map.Remap(panelSystem);
  quitQuestion = map.Remap(quitQuestion);
}

}  // namespace game
