/*
 * Keeps the panels by type and turns bus requests into show and close calls on them. Awake
 * registers the authored panels, sets the Menu state, subscribes and closes what is visible; Start
 * closes again and asks for StoryScreen. Show requests raised here go out on the bus too, so they
 * meet the same sound cues and overlay rule as requests from elsewhere. A change to a state that
 * has its own screen closes everything before asking for that screen.
 */
#include "game/ui/ui_panel_system.hpp"

#include <algorithm>
#include <string>

#include "engine/log/log.hpp"
#include "game/core/actions/sound_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_state_system.hpp"
#include "game/ui/ui_panel_type_name.hpp"

namespace game {
namespace {

void Show(UIPanelType type) {
  ShowPanelAction request;
  request.PanelType = type;
  PublisherSubscriber::Publish(request);
}

// Types whose show request publishes PlayPhoneSoundAction, even if the panel is already visible.
bool CuesPhoneSound(UIPanelType type) {
  switch (type) {
    case UIPanelType::MainMenuScreen:
    case UIPanelType::ChapterSelectPanel:
    case UIPanelType::ActiveChatPanel:
    case UIPanelType::TravelTimerPanel:
    case UIPanelType::PublicationWritePanel:
    case UIPanelType::ChapterCompletePanel:
      return true;
    default:
      return false;
  }
}

// Panels whose hide switches the music back to the gameplay source.
bool HideCuesGameplaySound(UIPanelType type) {
  switch (type) {
    case UIPanelType::Default:
    case UIPanelType::MainMenuScreen:
    case UIPanelType::ChapterSelectPanel:
    case UIPanelType::McPhonePanel:
    case UIPanelType::MessengerPanel:
    case UIPanelType::MessengerChoicePanel:
    case UIPanelType::ActiveChatPanel:
    case UIPanelType::ChatPreviewPanel:
    case UIPanelType::TravelTimerPanel:
    case UIPanelType::StoryLogPanel:
    case UIPanelType::PublicationWritePanel:
    case UIPanelType::PublicationPreviewPanel:
    case UIPanelType::BlogPanel:
    case UIPanelType::ChapterCompletePanel:
    case UIPanelType::LoadingScreen:
      return true;
    default:
      return false;
  }
}

// Passed to ClosePanel where nothing has to follow the close.
void DoNothing() {}

}  // namespace

void UIPanelSystem::Awake() {
  for (UIPanel* panel : settings.uiPanelsListReference) {
    if (!panel) continue;
    const UIPanelType type = panel->PanelType();
    // The first panel of a type wins: with two in the list, the later one is logged and left out,
    // so Lookup has one answer per type.
    const bool taken = std::any_of(uiPanelsDictionary.begin(), uiPanelsDictionary.end(),
                                   [type](const Entry& entry) { return entry.type == type; });
    if (taken) {
      engine::Log::Error("UIPanelSystem: a second panel of type " + std::string(ToString(type)) +
                         " is not registered");
      continue;
    }
    uiPanelsDictionary.push_back({type, panel});
  }
  // Before subscribing, so this first change shows nothing by itself.
  GameStateSystem::SetCurrentState(GameState::Menu);
  Subscribe();
  CloseAll();
}

void UIPanelSystem::Start() {
  // Catches panels that became visible after Awake closed them.
  CloseAll();
  Show(UIPanelType::StoryScreen);
}

void UIPanelSystem::OnDestroy() { Unsubscribe(); }

void UIPanelSystem::Subscribe() {
  // A second call would add every handler again.
  if (!subscriptions.Empty()) return;
  subscriptions.Add<ShowPanelAction>({this, &UIPanelSystem::OnShowPanel}, true);
  subscriptions.Add<HidePanelAction>({this, &UIPanelSystem::OnHidePanel}, true);
  subscriptions.Add<game::CloseAllPanels>({this, &UIPanelSystem::OnCloseAllPanels}, true);
  subscriptions.Add<CloseAllScreens>({this, &UIPanelSystem::OnCloseAllScreens}, true);
  subscriptions.Add<GameStateChangeAction>({this, &UIPanelSystem::OpenPanelByGameState}, true);
  subscriptions.Add<StoryModeChangeAction>({this, &UIPanelSystem::OnStoryModeChange}, true);
}

void UIPanelSystem::Unsubscribe() { subscriptions.Clear(); }

// Asks the handle on each call, so a panel that is gone comes back as null instead of a stale
// pointer.
UIPanel* UIPanelSystem::Lookup(UIPanelType type) const {
  for (const Entry& entry : uiPanelsDictionary)
    if (entry.type == type) return entry.panel.Get();
  return nullptr;
}

UIPanel* UIPanelSystem::Find(UIPanelType type) const { return Lookup(type); }

std::vector<UIPanel*> UIPanelSystem::VisiblePanels() const {
  std::vector<UIPanel*> visible;
  for (const Entry& entry : uiPanelsDictionary)
    if (UIPanel* panel = entry.panel.Get(); panel && panel->IsVisible()) visible.push_back(panel);
  return visible;
}

void UIPanelSystem::OnShowPanel(const ShowPanelAction& request) {
  UIPanel* panel = Lookup(request.PanelType);
  if (!panel) {
    engine::Log::Error("There is no PANEL with Type - " + std::string(ToString(request.PanelType)));
    return;
  }
  if (CuesPhoneSound(request.PanelType)) {
    PublisherSubscriber::Publish<PlayPhoneSoundAction>();
  } else if (request.PanelType == UIPanelType::HUDScreen) {
    PublisherSubscriber::Publish<SwitchSoundSourceToGameplayAction>();
  }
  // CloseAllPanels spares screens, so a visible screen stays active when another panel is shown;
  // only CloseAll or a hide request for it closes it.
  if (!panel->IsVisible() && !request.OpenPanelOnTop) CloseAllPanels();
  panel->ShowPanel(request.Data, request.OpenPanelOnTop);
}

void UIPanelSystem::OnHidePanel(const HidePanelAction& request) {
  const std::string_view name = ToString(request.PanelType);
  // An empty name means the value is not in the name table, as with a stray number cast to the
  // enum. That is reported apart from a real type that has no registered panel.
  if (name.empty()) {
    engine::Log::Error("HidePanelAction: " + std::to_string(static_cast<int>(request.PanelType)) +
                       " is out of the range of panel types; nothing is hidden");
    return;
  }
  UIPanel* panel = Lookup(request.PanelType);
  if (!panel) {
    engine::Log::Error("There is no PANEL with Type - " + std::string(name));
    return;
  }
  // Repeated hide requests stop here, before the sound cue and ClosePanel.
  if (!panel->IsVisible()) return;
  if (HideCuesGameplaySound(request.PanelType))
    PublisherSubscriber::Publish<SwitchSoundSourceToGameplayAction>();
  panel->ClosePanel(&DoNothing);
}

void UIPanelSystem::CloseAllPanels() {
  for (const Entry& entry : uiPanelsDictionary) {
    UIPanel* panel = entry.panel.Get();
    // Visibility is read when the loop reaches the panel, so one already hidden by an earlier
    // ClosePanel is not closed twice.
    if (panel && panel->IsVisible() && !panel->IsAScreen()) panel->ClosePanel(&DoNothing);
  }
}

// Closes screens as well as overlays; the CloseAllScreens action lands here, so it closes both
// kinds too.
void UIPanelSystem::CloseAll() {
  for (const Entry& entry : uiPanelsDictionary) {
    UIPanel* panel = entry.panel.Get();
    if (panel && panel->IsVisible()) panel->ClosePanel(&DoNothing);
  }
}

void UIPanelSystem::OpenPanelByGameState(const GameStateChangeAction& /*change*/) {
  // Decided by the state current at this moment, not by the action's payload.
  switch (GameStateSystem::CurrentState()) {
    case GameState::Menu:
      CloseAll();
      Show(UIPanelType::MainMenuScreen);
      break;
    case GameState::PreGame:
      CloseAll();
      Show(UIPanelType::ChapterSelectPanel);
      break;
    case GameState::Game:
      CloseAll();
      Show(UIPanelType::HUDScreen);
      break;
    // These states leave the visible panels as they are.
    case GameState::None:
    case GameState::ChapterComplete:
      break;
  }
}

void UIPanelSystem::OnStoryModeChange(const StoryModeChangeAction& /*change*/) {}

// Only the authored list is remapped. Awake builds the registered entries from it, so the remap
// has to come before Awake to reach them.
void UIPanelSystem::RemapReferences(const engine::CloneMap& map) {
  for (UIPanel*& panel : settings.uiPanelsListReference) panel = map.Remap(panel);
}

}  // namespace game
