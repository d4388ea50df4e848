/*
 * Assembles the main scene in one pass whose order matters. Shared state comes first (resource
 * root, game systems, slots, settings, theme), then the UI root with its panels, then the
 * managers, the story driver and the panel system, and last the helpers that need all of these.
 * The builders share one PanelBuildContext, and the handles they produce are gathered in the
 * MainScene that is returned. The driver and the panel system are created on inactive nodes, which
 * are switched on only when their components are in place.
 */
#include "game/scene/main_scene.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/notifications/notification_system_behaviour.hpp"
#include "game/presentation/background_manager_behaviour.hpp"
#include "game/presentation/background_settings.hpp"
#include "game/scene/game_systems.hpp"
#include "game/scene/keyboard_play.hpp"
#include "game/scene/panel_builders.hpp"
#include "game/scene/reading_marks_builder.hpp"
#include "game/scene/self_voicing.hpp"
#include "game/scene/settings_holders.hpp"
#include "game/story/auto_advance.hpp"
#include "game/story/skip_read.hpp"
#include "game/story/story_manager.hpp"
#include "game/ui/back_key.hpp"
#include "game/ui/menu_panels.hpp"
#include "game/ui/player_settings.hpp"
#include "game/ui/reading_settings.hpp"
#include "game/ui/scene_slots.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_panel_system.hpp"
#include "game/ui/ui_system.hpp"

namespace game {
namespace {

// Scene-resident managers that other subsystems bring; each has a named place in the scene.
constexpr const char* kManagerSlots[] = {
    "Character Manager Behaviour", "Background Manager Behaviour",
    "Sound System Behaviour",      "Notification Manager Behaviour",
    "Push Notification System",    "Advertising Manager Behaviour",
    "Marker System Behaviour",     "Story Log Holder",
};

// A factory registered under this name builds the manager itself, and nothing is added here.
// Otherwise an empty child with that name keeps the place, so a lookup by name under `managers`
// still finds a node.
void BuildManagerSlot(engine::Scene& scene, engine::Node& managers, const std::string& name) {
  if (const ManagerFactory* factory = SceneSlots::ManagerFactoryFor(name)) {
    (*factory)(scene, managers);
    return;
  }
  engine::Node& seam = managers.CreateChild(name);
  // Until their owners are here, the options panel's two settings live in the seams.
  if (name == "Sound System Behaviour")
    seam.AddComponent<PlayerSettingHolder>(PlayerSettingHolder::Setting::Sound);
  if (name == "Push Notification System")
    seam.AddComponent<PlayerSettingHolder>(PlayerSettingHolder::Setting::PushNotifications);
}

}  // namespace

MainScene BuildMainScene(engine::Scene& scene, const std::filesystem::path& resourcesRoot) {
  engine::Resources::SetRoot(resourcesRoot);
  InstallGameSystems();
  // Has to come before the first panel or manager is built: BuildPanelInSlot and BuildManagerSlot
  // look for a factory at that moment and go on without one if none is found.
  RegisterSceneSlots();
  PlayerSettings::LoadLanguage();
  ReadingSettings::Load();
  PlayerSettings::LoadReadingComforts();
  // Kept for the life of the scene: the builders keep a reference to it.
  static Theme theme;
  // Assigning to the static, rather than initialising it, makes a later call load the theme from
  // its own root, while the address the builders refer to stays the same.
  theme = Theme::Load(resourcesRoot.string());
  const UiBuilder ui(theme);
  MainScene built;

  // Templates the panels and the story driver copy from; inactive, so they never run.
  engine::Node& templates = scene.CreateNode("Templates");
  templates.SetActive(false);

  engine::Node& root = scene.CreateNode("UI");
  root.AddComponent<engine::Canvas>();
  engine::EnsureRectTransform(root);
  root.AddComponent<UISystem>();
  built.uiRoot = &root;

  // The builders write their handles into `built` through this context, as BuildMainMenu does with
  // resumeButton, so those handles are empty until the panels below have been made.
  PanelBuildContext context{scene, root, templates, ui, built};
  std::vector<UIPanel*> panels;
  // The order of these calls is both the drawing order and the order of the list that
  // UIPanelSystem receives.
  const auto slotOr = [&](UIPanelType type, UIPanel& (*fallback)(PanelBuildContext&)) {
    panels.push_back(&BuildPanelInSlot(context, type, fallback));
  };
  // Screens first, overlays after: later panels draw on top.
  slotOr(UIPanelType::StoryScreen, &BuildStoryScreen);
  slotOr(UIPanelType::MainMenuScreen, &BuildMainMenu);
  slotOr(UIPanelType::HUDScreen, &BuildHud);
  slotOr(UIPanelType::LoadingScreen, &BuildLoadingScreen);
  slotOr(UIPanelType::ChapterSelectPanel, &BuildChapterSelect);
  slotOr(UIPanelType::CutscenePanel, &BuildPlaceholder);
  slotOr(UIPanelType::EndingPanel, &BuildPlaceholder);
  slotOr(UIPanelType::McPhonePanel, &BuildPhone);
  // These types have no builder of their own here: unless a slot's factory brings the panel, a
  // card with a close button stands in for it.
  for (UIPanelType type :
       {UIPanelType::MessengerPanel, UIPanelType::MessengerChoicePanel,
        UIPanelType::ActiveChatPanel, UIPanelType::ChatPreviewPanel, UIPanelType::TravelTimerPanel,
        UIPanelType::PublicationWritePanel, UIPanelType::PublicationPreviewPanel,
        UIPanelType::BlogPanel, UIPanelType::GenericTimerPanel, UIPanelType::StoryLogPanel})
    slotOr(type, &BuildPlaceholder);
  slotOr(UIPanelType::ChapterCompletePanel, &BuildChapterComplete);
  slotOr(UIPanelType::HelloTherePanel, &BuildHelloThere);
  slotOr(UIPanelType::CreditsPanel, &BuildCredits);
  slotOr(UIPanelType::MenuOptionsPanel, &BuildOptions);

  engine::Node& managers = scene.CreateNode("Managers");
  for (const char* name : kManagerSlots) BuildManagerSlot(scene, managers, name);
  // The cutscene and the ending fill the screen: banners wait until they close.
  NotificationSystemBehaviour* banners = nullptr;
  if (engine::Node* holder = managers.Find("Notification Manager Behaviour")) {
    // A bare seam has no such component. `banners` is then null, and both hooks, holdBanners here
    // and currentScreen below, are left unset.
    banners = holder->GetComponent<NotificationSystemBehaviour>();
    if (banners) {
      // Reads the story mode when it is called, not now, and captures nothing, so it does not
      // depend on anything local to this function.
      banners->settings.holdBanners = [] {
        const StoryMode mode = ChapterSystem::CurrentStoryMode();
        return mode == StoryMode::Cutscene || mode == StoryMode::Ending;
      };
    }
  }

  // The story driver, wired to the in-person scene of the HUD before its creation step runs.
  engine::Node& driverNode = managers.CreateChild("Story Manager");
  driverNode.SetActive(false);
  auto& driver = driverNode.AddComponent<StoryManager>();
  WireStoryManager(context, driver);
  // Narration drops to the bottom edge on the backgrounds the stage's container lists.
  if (engine::Node* stage = managers.Find("Background Manager Behaviour")) {
    const auto* backgrounds = stage->GetComponent<BackgroundManagerBehaviour>();
    if (backgrounds && backgrounds->settings.backgroundsContainer)
      driver.settings.onBackgroundsToSnapToBottom =
          backgrounds->settings.backgroundsContainer->onBackgroundsToSnapToBottom;
  }
  // From here the driver's creation step may run, with the in-person scene and the list of
  // backgrounds already set. A setting that this step needs must be given above this line.
  driverNode.SetActive(true);
  built.storyManager = &driver;

  engine::Node& panelSystemNode = managers.CreateChild("UI Panel System");
  panelSystemNode.SetActive(false);
  auto& panelSystem = panelSystemNode.AddComponent<UIPanelSystem>(panels);
  panelSystemNode.SetActive(true);
  built.panelSystem = &panelSystem;
  // A banner goes with the screen it was shown on, and keeps below its title bar.
  if (banners) {
    // Captures a handle instead of the local reference: once the panel system is gone, Get() gives
    // null and the answer is a screen without panels.
    banners->settings.currentScreen = [panels = engine::Handle<UIPanelSystem>(&panelSystem)] {
      NotificationSystemBehaviour::Screen screen;
      if (const UIPanelSystem* system = panels.Get()) {
        for (const UIPanel* panel : system->VisiblePanels()) {
          screen.panels.push_back(panel->PanelType());
          // The lowest title bar among the visible panels counts: with bars ending at 0 and 410
          // the result is 410, which clears both.
          screen.titleBarBottom = std::max(screen.titleBarBottom, panel->titleBarBottom);
        }
      }
      return screen;
    };
  }
  // The driver was made before the panel system, so its two helpers get the pointer only now.
  // Either of them may be absent, hence the tests.
  if (driver.settings.autoAdvance) driver.settings.autoAdvance->panels = &panelSystem;
  if (driver.settings.skipRead) driver.settings.skipRead->panels = &panelSystem;
  built.backKey = &BuildBackKey(context, panelSystem);
  // Comes after the panels and the back key because later children of the root draw on top, and
  // the focus ring belongs above them. KeyboardPlay holds its MainScene by value, so a handle put
  // into `built` after this call would not reach it.
  KeyboardPlay& keyboard = BuildKeyboardPlay(root, ui, built);
  auto& voicing = managers.CreateChild("Self Voicing").AddComponent<SelfVoicing>();
  voicing.scene = built;
  voicing.keyboard = &keyboard;
  BuildStoryRollback(ui, managers, root, panelSystem, driver);
  return built;
}

}  // namespace game
