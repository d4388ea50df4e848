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

// Mirrors the story log as a column under `storyLinesRoot` (the log panel's content). A line
// repeating the text of the newest shown line is shown once; choices always. Only the lines near
// the view of `logScroll` have line objects (a recycled column); without a scroll view, all do.
class LogHolder : public engine::ComponentOf<LogHolder>, private engine::RowSource {
 public:
  // Templates, each holding a StoryLogLineHolder.
  const engine::Node* speakerLineTemplate = nullptr;
  const engine::Node* narratorLineTemplate = nullptr;
  const engine::Node* choiceLineTemplate = nullptr;
  engine::Node* storyLinesRoot = nullptr;
  engine::ScrollView* logScroll = nullptr;

  LogHolder() = default;
  LogHolder(const LogHolder& other);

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
