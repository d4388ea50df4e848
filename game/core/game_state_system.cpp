/*
 * Holds the current screen state and announces changes on the bus. Reads and writes go through the
 * same process-wide slot.
 */
#include "game/core/game_state_system.hpp"

#include "game/core/actions/core_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/process_state.hpp"

namespace game {
namespace {

struct State {
  GameState current = GameState::None;
};

GameState& Current() { return ProcessState::Current().Get<State>().current; }

}  // namespace

std::string_view ToString(GameState state) {
  switch (state) {
    case GameState::None:
      return "None";
    case GameState::Menu:
      return "Menu";
    case GameState::PreGame:
      return "PreGame";
    case GameState::Game:
      return "Game";
    case GameState::ChapterComplete:
      return "ChapterComplete";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "None";
}

GameState GameStateSystem::CurrentState() { return Current(); }

void GameStateSystem::SetCurrentState(GameState state) {
  if (Current() == state) return;
  // Stored before publishing, so a subscriber that reads CurrentState() sees the new state, and
  // setting that same state again from a handler ends at the check above.
  Current() = state;
  PublisherSubscriber::Publish(GameStateChangeAction{state});
}

// Writes the field directly, so no GameStateChangeAction goes out.
void GameStateSystem::ResetForTests() { Current() = GameState::None; }

}  // namespace game
