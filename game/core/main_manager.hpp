#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/node.hpp"
#include "engine/scene/object.hpp"
#include "game/core/game_services.hpp"

namespace game {

// The framework's settings record and the names its start-up uses.
struct TemplateSettings {
  static constexpr std::string_view ManagersBehavioursParentName = "Systems Managers Behaviours";
  static constexpr std::string_view ManagersInitializeMethodName = "Initialize";
  // Manager type names; nothing reads them, the start-up order is fixed in code.
  std::vector<std::string> systemManagersTypeNames;
};

// The game's entry point: creates the persistent holder of the per-frame system objects and
// starts the global systems in their fixed order.
class MainManager {
 public:
  // Attaches the platform (`context`), lets `composeScene` create the scene-resident managers
  // (they register their bus handlers in their creation step), then runs Initialize: the order
  // the engine's load-time hook gives, before any scene object's first-frame start step.
  static void StartGame(const GameContext& context,
                        const std::function<void(engine::Scene&)>& composeScene);

  // Once per process: CreateManagersBehavioursHolder, then InitializeManagers.
  static void Initialize();
  // The scene object "Systems Managers Behaviours", kept across scene unloads.
  static void CreateManagersBehavioursHolder();
  // Analytics, default device settings, the event bus, the game elements, the launch load.
  static void InitializeManagers();

  // The per-frame object of a system: a child of the holder named from T's class name
  // ("OfflineSystemBehaviour" gives "Offline System Behaviour") carrying a new T. The holder is
  // created first if it is missing. Null when there is no scene to put it in (logic tests
  // without one).
  template <class T>
  static T* InitializeManagerBehaviour() {
    engine::Node* node = CreateBehaviourNode(ObjectNameFromClassName(ClassNameOf(typeid(T))));
    return node ? &node->AddComponent<T>() : nullptr;
  }

  static engine::Node* BehavioursHolder();

  // "game::OfflineSystemBehaviour" → "OfflineSystemBehaviour".
  static std::string ClassNameOf(const std::type_info& type);
  // A blank before every capital letter that does not start a word.
  static std::string ObjectNameFromClassName(std::string_view className);

  // Called with each start-up step's name just before it runs (diagnostics and tests).
  static void SetStartupObserver(std::function<void(std::string_view step)> observer);

  // As at process start (test fixtures); the holder is left to its scene.
  static void ResetForTests();
  // Every static system of the game back to its process start in one step (ProcessState): what
  // the install list plugged in is gone too until it runs again (the main scene's build runs it).
  static void ResetProcessState();

 private:
  static engine::Node* CreateBehaviourNode(std::string name);
};

}  // namespace game
