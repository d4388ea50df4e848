/*
 * Keeps one process-wide place string. A Scope swaps its own place in and puts the previous one
 * back when destroyed, so nested scopes must end innermost first.
 */
#include "game/core/content_place.hpp"

#include <utility>

#include "game/core/process_state.hpp"

namespace game {
namespace {

struct State {
  std::string place;
};

State& S() { return ProcessState::Current().Get<State>(); }

}  // namespace

ContentPlace::Scope::Scope(std::string place) : outer(std::exchange(S().place, std::move(place))) {}

ContentPlace::Scope::~Scope() { S().place = std::move(outer); }

std::string ContentPlace::Suffix() {
  const std::string& place = S().place;
  return place.empty() ? place : " (" + place + ")";
}

}  // namespace game
