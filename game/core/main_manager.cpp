/*
 * Runs the game's start-up and owns the process-wide state. StartGame attaches the context, seeds
 * the random service, composes the scene and then calls Initialize, which creates the holder node
 * and runs the managers one by one through Step. Systems started later hang their per-frame
 * objects under that holder through CreateBehaviourNode.
 */
#include "game/core/main_manager.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <regex>

#include "engine/log/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/analytics_hooks.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/default_settings_setter.hpp"
#include "game/core/game_elements_collector.hpp"
#include "game/core/process_state.hpp"
#include "game/core/random_service.hpp"
#include "game/core/save_system.hpp"

namespace game {
namespace {

struct State {
  bool isInitialized = false;
  engine::Handle<engine::Node> behavioursHolder;
  std::function<void(std::string_view)> observer;
};

State& S() { return ProcessState::Current().Get<State>(); }

// The observer hears the name before the step runs, so the last name reported is the step in
// progress if one fails.
void Step(std::string_view name, void (*step)()) {
  if (S().observer) S().observer(name);
  step();
}

}  // namespace

void MainManager::StartGame(const GameContext& context,
                            const std::function<void(engine::Scene&)>& composeScene) {
  GameServices::Set(context);
  // Seeded before the scene is composed, so random draws made during composition already follow
  // the logged seed.
  RandomService::Seed(context.Seed.value_or(RandomService::SeedFromClock()));
  engine::Log::Information("Random seed: " + std::to_string(RandomService::CurrentSeed()));
  engine::Scene* scene = GameServices::Scene();
  if (composeScene && scene) composeScene(*scene);
  Initialize();
}

void MainManager::Initialize() {
  State& s = S();
  if (s.isInitialized) return;
  // Set before the steps run, so a step that calls Initialize again returns at once instead of
  // starting everything twice.
  s.isInitialized = true;
  Step("CreateManagersBehavioursHolder", &CreateManagersBehavioursHolder);
  InitializeManagers();
}

void MainManager::CreateManagersBehavioursHolder() {
  engine::Scene* scene = GameServices::Scene();
  if (!scene) return;
  // A holder in another scene does not count: a new one is created in the present scene and
  // replaces it in the state.
  if (BehavioursHolder() && BehavioursHolder()->GetScene() == scene) return;
  engine::Node& holder =
      scene->CreateNode(std::string(TemplateSettings::ManagersBehavioursParentName));
  holder.SetPersistent(true);
  S().behavioursHolder = &holder;
}

void MainManager::InitializeManagers() {
  Step("AnalyticsSystem", [] {
    if (const auto& initialize = AnalyticsHooks::Get().Initialize) initialize();
  });
  Step("DefaultSettingsSetter", &DefaultSettingsSetter::Initialize);
  Step("PublisherSubscriber", [] {
    // Without a scene the bus is not initialized here, and the remaining steps still run.
    if (engine::Scene* scene = GameServices::Scene()) PublisherSubscriber::Initialize(*scene);
  });
  Step("GameElementsCollector", &GameElementsCollector::Initialize);
  Step("GameLaunchLoad", &SaveSystem::GameLaunchLoad);
}

engine::Node* MainManager::BehavioursHolder() { return S().behavioursHolder.Get(); }

engine::Node* MainManager::CreateBehaviourNode(std::string name) {
  engine::Scene* scene = GameServices::Scene();
  if (!scene) return nullptr;
  // A system started before the start-up hook (a test of one system) still gets its holder.
  CreateManagersBehavioursHolder();
  engine::Node* holder = BehavioursHolder();
  return &scene->CreateNode(std::move(name), holder);
}

std::string MainManager::ClassNameOf(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, which must be released with free, not delete. On
  // failure the raw type name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name =
      status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
  // Cuts through the last "::": in "game::OfflineSystemBehaviour" it is found at 4, so the first 6
  // characters go.
  if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

std::string MainManager::ObjectNameFromClassName(std::string_view className) {
  // \B matches only between two word characters, so the first capital gets no blank. Each capital
  // in a run is split off: "UISystem" becomes "U I System". Static, so the pattern is compiled
  // once.
  static const std::regex capitalInsideWord("(\\B[A-Z])");
  return std::regex_replace(std::string(className), capitalInsideWord, " $1");
}

void MainManager::SetStartupObserver(std::function<void(std::string_view step)> observer) {
  S().observer = std::move(observer);
}

void MainManager::ResetForTests() { S() = State{}; }

// The one instance: the game's process state belongs to its entry point.
ProcessState& ProcessState::Current() {
  // Built at the first call, which makes it usable from any system regardless of start-up order.
  static ProcessState state;
  return state;
}

// Move-assigning an empty state destroys every entry, including the GameServices context and this
// class's own State. References obtained from Get() before this call dangle afterwards.
void MainManager::ResetProcessState() { ProcessState::Current() = ProcessState{}; }

}  // namespace game
