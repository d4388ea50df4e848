#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/recycled_column.hpp"
#include "game/core/actions/story_log_actions.hpp"
#include "game/core/bus/subscriptions.hpp"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

namespace game {

class StoryLogLineHolder;

// Mirrors the story log as a column under `settings.storyLinesRoot` (the log panel's content). A
// line repeating the text of the newest shown line is shown once; choices always. Only the lines
// near the view of `settings.logScroll` have line objects (a recycled column); without a scroll
// view, all do.
class LogHolder : public engine::ComponentOf<LogHolder>, private engine::RowSource {
 public:
  // What the scene authors; a copy (a template's instance) keeps all of it, and a field
  // added here is copied with the rest. What the object builds while it runs stays outside.
  struct Settings {
    // Templates, each holding a StoryLogLineHolder.
    const engine::Node* speakerLineTemplate = nullptr;
    const engine::Node* narratorLineTemplate = nullptr;
    const engine::Node* choiceLineTemplate = nullptr;
    engine::Node* storyLinesRoot = nullptr;
    engine::ScrollView* logScroll = nullptr;
  };
  Settings settings;

  LogHolder() = default;
  // The settings, not the lines shown nor the column built.
  LogHolder(const LogHolder& other) : ComponentOf<LogHolder>(other), settings(other.settings) {}

  // The lines the column shows, oldest first.
  const std::vector<LogLine>& ShownLines() const { return shownLines; }
  // The line objects built, in the column's order (the lines near the view).
  std::vector<StoryLogLineHolder*> StoryLogObjects() const;

  void AddLine(const LogLine& line);
  void Rebuild();
  void Clear();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void OnAddLine(AddLineToLogAction& added) { AddLine(added.LogLine); }

  size_t RowCount() const override { return shownLines.size(); }
  const engine::Node* RowTemplate(size_t index) const override;
  void BindRow(size_t index, engine::Node& row) override;
  void Refresh();
  // Takes `line` into the shown lines unless the rules above leave it out.
  bool Accept(const LogLine& line);

  std::vector<LogLine> shownLines;
  engine::RecycledColumn column;
  bool columnShown = false;
  Subscriptions subscriptions;
};

}  // namespace game
