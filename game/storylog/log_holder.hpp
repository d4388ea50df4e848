#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "game/core/actions/story_log_actions.hpp"
#include "game/core/bus/subscriptions.hpp"

namespace engine {
class Node;
}

namespace game {

class StoryLogLineHolder;

// Mirrors the story log as a column of line objects under `storyLinesRoot` (the log panel's
// content). A line repeating the text of the newest shown line is shown once; choices always.
class LogHolder : public engine::ComponentOf<LogHolder> {
 public:
  // Templates, each holding a StoryLogLineHolder.
  const engine::Node* speakerLineTemplate = nullptr;
  const engine::Node* narratorLineTemplate = nullptr;
  const engine::Node* choiceLineTemplate = nullptr;
  engine::Node* storyLinesRoot = nullptr;

  LogHolder() = default;
  LogHolder(const LogHolder& other);

  // The line objects shown, oldest first (live ones only).
  std::vector<StoryLogLineHolder*> StoryLogObjects() const;

  void AddLine(const LogLine& line);
  void Rebuild();
  void Clear();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void OnAddLine(AddLineToLogAction& added) { AddLine(added.LogLine); }

  std::vector<engine::Handle<StoryLogLineHolder>> storyLogObjectsList;
  Subscriptions subscriptions;
};

}  // namespace game
