#pragma once

#include <memory>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "game/core/actions/core_actions.hpp"
#include "game/core/actions/presentation_actions.hpp"
#include "game/core/bus/subscriptions.hpp"

namespace engine {
class Node;
}

namespace game {

class BackgroundSettings;
class BackgroundsContainer;

// Shows one location picture behind the stage, swaps it on the story's request (clearing the
// characters), removes it when the player leaves the story, and hands its tag to the chapter
// system for saving.
class BackgroundManagerBehaviour : public engine::ComponentOf<BackgroundManagerBehaviour> {
 public:
  // Authored; when missing, a child "Background Root" is made at creation.
  engine::Node* backgroundRoot = nullptr;
  std::shared_ptr<const BackgroundsContainer> backgroundsContainer;

  BackgroundManagerBehaviour() = default;
  BackgroundManagerBehaviour(const BackgroundManagerBehaviour& other);

  // The background on screen, or null.
  BackgroundSettings* LoadedBackground() const { return loadedBackgroundSettings.Get(); }

  void OnSetBackground(const SetBackgroundAction& request);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void DestroyLoaded();
  void OnSave();
  void OnGameStateChange(const GameStateChangeAction& change);

  engine::Handle<engine::Node> loadedBackground;
  engine::Handle<BackgroundSettings> loadedBackgroundSettings;
  Subscriptions subscriptions;
};

}  // namespace game
