#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/platform.hpp"
#include "engine/device/test_backends.hpp"
#include "engine/headless/headless_driver.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/ads/advertising_manager.hpp"
#include "game/blog/blog_system.hpp"
#include "game/blog/build_blog_panels.hpp"
#include "game/core/main_manager.hpp"
#include "game/messenger/messenger_system.hpp"
#include "game/notifications/notification_system.hpp"
#include "game/notifications/push_notification_system.hpp"
#include "game/scene/autoplay_player.hpp"
#include "game/scene/main_scene.hpp"
#include "game/sound/sound_system_behaviour.hpp"
#include "game/story/in_person_text_field.hpp"
#include "game/story/story_manager.hpp"
#include "game/storylog/story_log_system.hpp"
#include "game/timers/generic_timer_system.hpp"
#include "game/timers/gps_system.hpp"
#include "game/ui/choice_button.hpp"
#include "game/ui/scene_slots.hpp"
#include "game/ui/ui_panel_system.hpp"
#include "game/ui/ui_panel_type_name.hpp"
#include "tests/game/core/core_test_world.hpp"

namespace game::scenarios {

inline std::filesystem::path DemoResources() { return PARLOWEN_DEMO_RESOURCES; }
inline std::filesystem::path ScenarioResources() { return PARLOWEN_SCENARIO_RESOURCES; }

// Every process-wide state of the game back to its start, the subsystems' too: scenarios run one
// after another in one process see nothing of the game before. The main scene's build installs
// the subsystems again.
inline void ResetGameSystems() { MainManager::ResetProcessState(); }

// One launch of the game: the real main scene over a data folder and a resources tree, driven
// headless. A second world over the same folder is the next launch.
class GameWorld {
 public:
  GameWorld(const std::filesystem::path& dataDirectory, const std::filesystem::path& resources)
      : services(engine::Platform::InstallTest()) {
    ResetGameSystems();
    driver = std::make_unique<engine::HeadlessDriver>();
    store = std::make_unique<engine::SaveStore>(dataDirectory);
    GameContext context;
    context.Store = store.get();
    context.DeviceClock = &driver->DeviceClock();
    context.Engine = &driver->GetEngine();
    context.ResourcesRoot = resources;
    MainManager::StartGame(context,
                           [&](engine::Scene& s) { scene = BuildMainScene(s, resources); });
    player = std::make_unique<AutoplayPlayer>(scene, driver->GetEngine().Events(), 0);
  }
  ~GameWorld() {
    player.reset();
    driver.reset();
    ResetGameSystems();
  }

  // The visible panels, in the panel system's order.
  std::vector<std::string> Visible() const {
    std::vector<std::string> names;
    for (UIPanel* panel : scene.panelSystem->VisiblePanels())
      names.emplace_back(ToString(panel->PanelType()));
    return names;
  }
  bool IsVisible(UIPanelType type) const {
    const UIPanel* panel = scene.panelSystem->Find(type);
    return panel && panel->IsVisible();
  }

  // Taps a node as a player would (false when a tap cannot reach it), then lets a few frames pass.
  bool Tap(const engine::Node* node, int frames = 4) {
    if (!node || !driver->Click(*node)) return false;
    driver->Step(frames);
    return true;
  }
  bool Tap(std::string_view pathOrName, int frames = 4) {
    if (!driver->Click(pathOrName)) return false;
    driver->Step(frames);
    return true;
  }
  // Steps until the node can be tapped, then taps it.
  bool TapWhenReachable(const engine::Node* node, int maxFrames = 120) {
    if (!node) return false;
    if (!driver->StepUntil([&] { return driver->IsReachable(*node); }, maxFrames)) return false;
    return Tap(node);
  }

  // Past the splash (and the greeting on a fresh install) to the main menu.
  void ToMainMenu() {
    driver->StepSeconds(1.7);
    if (IsVisible(UIPanelType::HelloTherePanel)) TapWhenReachable(scene.helloNextButton.Get());
  }

  // From the main menu: starts the first chapter and answers its first choice until the chapter's
  // end shows; false at the first step that does not come.
  bool PlayFirstChapterToItsEnd() {
    return TapWhenReachable(scene.chaptersButton.Get()) &&
           TapWhenReachable(scene.startChapterButton.Get()) &&
           TapOnUntil([&] { return !Choices().empty(); }) && Choose(0) &&
           TapOnUntil([&] { return IsVisible(UIPanelType::ChapterCompletePanel); });
  }

  // The text of the speech box, or empty when it is hidden.
  std::string Line() const {
    const InPersonTextField* box = scene.storyManager->settings.textBox;
    if (!box || !box->GetNode().ActiveInHierarchy() || !box->contentText) return {};
    return box->contentText->Text();
  }
  std::vector<std::string> Choices() const {
    std::vector<std::string> texts;
    for (const auto& button : scene.storyManager->ChoicesList())
      if (button && button->choiceText) texts.push_back(button->choiceText->Text());
    return texts;
  }

  // Taps the scene on until `until` holds (checked after each tap); false when it never did.
  bool TapOnUntil(const std::function<bool()>& until, int maxTaps = 40) {
    for (int i = 0; i < maxTaps; ++i) {
      if (until()) return true;
      driver->StepUntil([&] { return driver->IsReachable(*scene.inPersonInput) || until(); }, 120);
      if (until()) return true;
      Tap(scene.inPersonInput.Get(), 2);
    }
    return until();
  }
  // Picks the answer at `index` once the answers have faded in.
  bool Choose(size_t index) {
    if (!driver->StepUntil(
            [&] { return scene.storyManager->IsAllContentShown() && !Choices().empty(); }, 120))
      return false;
    const auto& buttons = scene.storyManager->ChoicesList();
    if (index >= buttons.size() || !buttons[index]) return false;
    return Tap(&buttons[index]->GetNode());
  }

  engine::Platform::TestSet services;
  std::unique_ptr<engine::HeadlessDriver> driver;
  std::unique_ptr<engine::SaveStore> store;
  MainScene scene;
  std::unique_ptr<AutoplayPlayer> player;
};

}  // namespace game::scenarios
