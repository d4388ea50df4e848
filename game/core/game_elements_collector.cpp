/*
 * Caches the characters container behind a pluggable loader. Initialize tries the load once and
 * stays silent on failure; the getter tries again while the cache is empty, so a loader installed
 * after start-up still takes effect.
 */
#include "game/core/game_elements_collector.hpp"

#include "engine/log/log.hpp"
#include "game/core/process_state.hpp"

namespace game {
namespace {

struct State {
  bool isInitialized = false;
  std::shared_ptr<const CharactersContainer> charactersContainer;
  GameElementsCollector::ContainerLoader loader;
};

State& S() { return ProcessState::Current().Get<State>(); }

std::shared_ptr<const CharactersContainer> Load() {
  // Without a loader the result is null, the same as for a missing container.
  return S().loader ? S().loader(GameElementsCollector::CharactersContainerPath) : nullptr;
}

}  // namespace

void GameElementsCollector::Initialize() {
  State& s = S();
  if (s.isInitialized) return;
  s.charactersContainer = Load();
  // Set even when the load gave null; the later attempts are left to CharactersContainer().
  s.isInitialized = true;
}

bool GameElementsCollector::IsInitialized() { return S().isInitialized; }

std::shared_ptr<const game::CharactersContainer> GameElementsCollector::CharactersContainer() {
  State& s = S();
  if (!s.charactersContainer) s.charactersContainer = Load();
  if (!s.charactersContainer)
    engine::Log::Error(
        "Characters Container.file is missing in directory : Resources/Character System/Characters "
        "Container");
  return s.charactersContainer;
}

void GameElementsCollector::SetContainerLoader(ContainerLoader loader) {
  S().loader = std::move(loader);
}

void GameElementsCollector::ResetForTests() {
  // The loader outlives the reset, so only the cached container and the flag return to their
  // defaults.
  auto loader = std::move(S().loader);
  S() = State{};
  S().loader = std::move(loader);
}

}  // namespace game
