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
  // What the scene authors; a copy (a template's instance) keeps all of it, and a field
  // added here is copied with the rest. What the object builds while it runs stays outside.
  struct Settings {
    // When missing, a child "Background Root" is made at creation.
    engine::Node* backgroundRoot = nullptr;
    std::shared_ptr<const BackgroundsContainer> backgroundsContainer;
  };
  Settings settings;

  BackgroundManagerBehaviour() = default;
  // The settings, not the background loaded.
  BackgroundManagerBehaviour(const BackgroundManagerBehaviour& other)
      : ComponentOf<BackgroundManagerBehaviour>(other), settings(other.settings) {}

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
