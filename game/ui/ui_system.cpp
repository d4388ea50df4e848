/*
 * Tracks the current UI root in the process state and answers size queries from its node's
 * rectangle, or from the canvas reference size when there is no root. Awake makes a component
 * current; OnDestroy and the destructor both withdraw it, and running both is harmless.
 */
#include "game/ui/ui_system.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/process_state.hpp"

namespace game {
namespace {

struct State {
  UISystem* current = nullptr;
};

UISystem*& Current() { return ProcessState::Current().Get<State>().current; }

}  // namespace

UISystem::~UISystem() {
  Unsubscribe();
  // Another root may have taken over in its own Awake; that one must stay current.
  if (Current() == this) Current() = nullptr;
}

UISystem* UISystem::UiSystem() { return Current(); }

float UISystem::Width() {
  return Current() ? engine::NodeRect(Current()->GetNode()).width : engine::Canvas::ReferenceWidth;
}

float UISystem::Height() {
  return Current() ? engine::NodeRect(Current()->GetNode()).height
                   : engine::Canvas::ReferenceHeight;
}

void UISystem::Awake() {
  Current() = this;
  subscriptions.Add<GameStateChangeAction>({this, &UISystem::OnGameStateChange}, true);
}

void UISystem::OnDestroy() {
  Unsubscribe();
  if (Current() == this) Current() = nullptr;
}

void UISystem::Unsubscribe() { subscriptions.Clear(); }

void UISystem::OnGameStateChange(const GameStateChangeAction& /*change*/) {}

}  // namespace game
