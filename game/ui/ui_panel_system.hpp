#pragma once

#include <map>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/ui/ui_panel.hpp"

namespace game {

// Finds panels by type and applies the show and close rules: a show request closes the visible
// overlays (unless the panel is already visible or asked on top), cues the music source, and
// hands the payload to the panel; a game-state change closes everything and shows the state's
// screen. It also runs the first steps of the launch: everything closed, then the splash.
class UIPanelSystem : public engine::ComponentOf<UIPanelSystem> {
 public:
  // What the scene authors; a copy (a template's instance) keeps all of it, and a field
  // added here is copied with the rest. What the object builds while it runs stays outside.
  struct Settings {
    // Every panel of the scene, in order.
    std::vector<UIPanel*> uiPanelsListReference;
  };
  Settings settings;

  UIPanelSystem() = default;
  explicit UIPanelSystem(std::vector<UIPanel*> panels) : settings{std::move(panels)} {}
  // The settings, not the panels registered.
  UIPanelSystem(const UIPanelSystem& other)
      : engine::ComponentOf<UIPanelSystem>(other), settings(other.settings) {}

  // The registered panel of a type, or null (none, or gone).
  UIPanel* Find(UIPanelType type) const;
  // Visible panels in list order.
  std::vector<UIPanel*> VisiblePanels() const;

  void OnShowPanel(const ShowPanelAction& request);
  void OnHidePanel(const HidePanelAction& request);
  void CloseAllPanels();
  void CloseAll();
  void OpenPanelByGameState(const GameStateChangeAction& change);
  void OnStoryModeChange(const StoryModeChangeAction& change);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  UIPanel* Lookup(UIPanelType type) const;
  void OnCloseAllPanels() { CloseAllPanels(); }
  void OnCloseAllScreens() { CloseAll(); }

  struct Entry {
    UIPanelType type;
    engine::Handle<UIPanel> panel;
  };
  // In list order, so closing runs in the authored order.
  std::vector<Entry> uiPanelsDictionary;
  Subscriptions subscriptions;
};

}  // namespace game
