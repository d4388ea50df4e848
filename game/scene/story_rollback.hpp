#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/core/actions/all_actions.hpp"
#include "game/core/bus/subscriptions.hpp"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class UIPanelSystem;

// "Back": with the reading setting on, the state of the story at each of the last choice points
// (in person, in a chat, in the blog writer) is kept in memory, and Back (its button or Ctrl+Z)
// returns to the latest one as it was: the story's position and variables, the stage, the story
// log, the chats and the blog's posts. Journeys and timers run on the device's clock and may
// have told the player already (a notification, a banner): they are never undone, and the
// points before one started are dropped. A new chapter, the end of one and leaving it for the
// chapter selection drop them too; nothing is kept across launches.
class StoryRollback : public engine::ComponentOf<StoryRollback> {
 public:
  static constexpr std::size_t MaxSteps = 20;

  // Authored references.
  const UIPanelSystem* panels = nullptr;
  engine::Node* backButton = nullptr;

  // The story driver's calls: the state as the answers are about to be offered is taken, and
  // kept once one of them is taken (so Back shows the answers again, as they were first shown).
  void OnChoiceOffered();
  void OnChoiceTaken();
  // Back is offered: the setting is on, a point is kept and no other panel is in the way.
  bool CanGoBack() const;
  // Returns to the last kept point; false when there is none.
  bool GoBack();
  std::size_t Steps() const { return points.size(); }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }
  void Update() override;

 private:
  void Clear() {
    points.clear();
    offered.reset();
  }
  void OnStartStory(const StartStoryAction& start);
  void OnStoryModeChange(const StoryModeChangeAction& change);
  void OnGameStateChange(const GameStateChangeAction& change);

  std::vector<nlohmann::json> points;
  std::optional<nlohmann::json> offered;
  Subscriptions subscriptions;
};

}  // namespace game
