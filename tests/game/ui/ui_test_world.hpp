#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_driver.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/all_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/ui/menu_panels.hpp"
#include "game/ui/ui_panel_system.hpp"
#include "game/ui/ui_panel_type_name.hpp"

namespace game::testing {

// A headless scene with a UI root, panels made to order and the panel system over them, and a
// record of the music cues in the order they were sent.
class UiTestWorld {
 public:
  UiTestWorld() {
    PublisherSubscriber::Reset();
    GameStateSystem::ResetForTests();
    ChapterSystem::ResetForTests();
    GameContext context;
    context.Engine = &driver.GetEngine();
    GameServices::Set(context);
    Cues().clear();
    PublisherSubscriber::AddSubscriber<PlayPhoneSoundAction>(Handler(&OnPhone), true);
    PublisherSubscriber::AddSubscriber<SwitchSoundSourceToGameplayAction>(Handler(&OnGameplay),
                                                                          true);
    root = &Scene().CreateNode("UI");
    root->AddComponent<engine::Canvas>();
    engine::EnsureRectTransform(*root);
  }
  ~UiTestWorld() {
    PublisherSubscriber::Reset();
    GameStateSystem::ResetForTests();
    ChapterSystem::ResetForTests();
    GameServices::Reset();
  }

  engine::Scene& Scene() { return driver.GetScene(); }

  // A panel of that type under the root, hidden until shown.
  template <class T = PlaceholderPanel>
  T& AddPanel(UIPanelType type, bool screen) {
    engine::Node& node = Scene().CreateNode(std::string(ToString(type)), root);
    engine::EnsureRectTransform(node).Stretch();
    node.SetActive(false);
    T& panel = node.AddComponent<T>();
    panel.panelType = type;
    panel.isAScreen = screen;
    panels.push_back(&panel);
    return panel;
  }

  // The panel system over the panels added so far: its creation step, and unless told not to
  // the first frame, where it closes everything and asks for the splash.
  UIPanelSystem& StartPanelSystem(bool runFirstFrame = true) {
    engine::Node& node = Scene().CreateNode("Panel System");
    node.SetActive(false);
    system = &node.AddComponent<UIPanelSystem>(panels);
    node.SetActive(true);
    if (runFirstFrame) driver.Step();
    return *system;
  }

  std::vector<std::string> Visible() const {
    std::vector<std::string> names;
    for (UIPanel* panel : system->VisiblePanels()) names.emplace_back(ToString(panel->PanelType()));
    return names;
  }

  static void Show(UIPanelType type) {
    ShowPanelAction request;
    request.PanelType = type;
    PublisherSubscriber::Publish(request);
  }

  static std::vector<std::string>& Cues() {
    static std::vector<std::string> cues;
    return cues;
  }

  engine::HeadlessDriver driver;
  engine::Node* root = nullptr;
  std::vector<UIPanel*> panels;
  UIPanelSystem* system = nullptr;

 private:
  static void OnPhone() { Cues().push_back("phone"); }
  static void OnGameplay() { Cues().push_back("gameplay"); }
};

}  // namespace game::testing
