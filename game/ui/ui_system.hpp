#pragma once

#include "engine/scene/component.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/bus/subscriptions.hpp"

namespace engine {
class RectTransform;
}

namespace game {

// The root of the whole UI. Other parts read the size of the UI through UiSystem.
class UISystem : public engine::ComponentOf<UISystem> {
 public:
  ~UISystem() override;
  // The UI root of the scene, or null.
  static UISystem* UiSystem();
  // The size of the UI root in canvas units (the reference canvas without a root).
  static float Width();
  static float Height();

  void OnGameStateChange(const GameStateChangeAction& change);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  Subscriptions subscriptions;
};

}  // namespace game
