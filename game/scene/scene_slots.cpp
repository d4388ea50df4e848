#include "game/scene/scene_slots.hpp"

#include <map>

#include "game/messenger/build_messenger_panels.hpp"
#include "game/notifications/notification_scene_slots.hpp"
#include "game/timers/build_timer_panels.hpp"

// Each subsystem that fills slots is called when it is part of the build.
#if __has_include("game/presentation/stage_scene_slots.hpp")
#include "game/presentation/stage_scene_slots.hpp"
#define PARLOWEN_STAGE_SLOTS 1
#endif

namespace game {
namespace {

struct Slots {
  std::map<UIPanelType, PanelFactory> panels;
  std::map<std::string, ManagerFactory, std::less<>> managers;
  bool registered = false;
};

Slots& S() {
  static Slots slots;
  return slots;
}

}  // namespace

void SceneSlots::RegisterPanel(UIPanelType type, PanelFactory factory) { S().panels[type] = std::move(factory); }
void SceneSlots::RegisterManager(std::string name, ManagerFactory factory) {
  S().managers[std::move(name)] = std::move(factory);
}

const PanelFactory* SceneSlots::PanelFactoryFor(UIPanelType type) {
  auto found = S().panels.find(type);
  return found == S().panels.end() ? nullptr : &found->second;
}

const ManagerFactory* SceneSlots::ManagerFactoryFor(std::string_view name) {
  auto found = S().managers.find(name);
  return found == S().managers.end() ? nullptr : &found->second;
}

void SceneSlots::Clear() {
  S().panels.clear();
  S().managers.clear();
  S().registered = false;
}

void RegisterSceneSlots() {
  if (S().registered) return;
  S().registered = true;
  // The messenger, the blog and the timers add their registration calls here in the same way.
  RegisterMessengerSceneSlots();  // open chat, chat list, chat preview; the messenger's save keys
  RegisterNotificationSceneSlots();  // banners and marker paths; the banners' save key
  RegisterTimerSceneSlots();  // travel map, generic timer, device notifications, adverts
#ifdef PARLOWEN_STAGE_SLOTS
  RegisterStageSceneSlots();  // stage, cutscenes and endings, story log, sound
#endif
}

}  // namespace game
