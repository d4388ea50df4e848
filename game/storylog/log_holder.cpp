/*
 * Keeps the shown lines in step with the story log and lays them out as a recycled column. Bus
 * messages drive it: a new line goes through AddLine, a clear empties list and column, and an
 * initialize message rebuilds both from StoryLogSystem. Accept decides what enters shownLines; the
 * column then asks back through RowTemplate and BindRow. Row numbers are indexes into shownLines,
 * so the two must change together.
 */
#include "game/storylog/log_holder.hpp"

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/storylog/story_log_line_holder.hpp"
#include "game/storylog/story_log_system.hpp"

namespace game {

void LogHolder::Awake() { Subscribe(); }
void LogHolder::OnDestroy() { Unsubscribe(); }
void LogHolder::LateUpdate() { Refresh(); }

void LogHolder::Subscribe() {
  // A second call while subscribed adds nothing, so one published line is not handled twice.
  if (!subscriptions.Empty()) return;
  subscriptions.Add<InitializeLogAction>({this, &LogHolder::Rebuild}, true);
  subscriptions.Add<AddLineToLogAction>({this, &LogHolder::OnAddLine}, true);
  subscriptions.Add<ClearStoryLogAction>({this, &LogHolder::Clear}, true);
}

void LogHolder::Unsubscribe() { subscriptions.Clear(); }

std::vector<StoryLogLineHolder*> LogHolder::StoryLogObjects() const {
  std::vector<StoryLogLineHolder*> built;
  for (engine::Node* row : column.BuiltRows())
    if (StoryLogLineHolder* holder = row->GetComponent<StoryLogLineHolder>())
      built.push_back(holder);
  return built;
}

const engine::Node* LogHolder::RowTemplate(size_t index) const {
  const LogLine& line = shownLines[index];
  if (line.LineType == StoryLogLineType::Choice) return settings.choiceLineTemplate;
  return line.MessageForm.MemberName.empty() ? settings.narratorLineTemplate
                                             : settings.speakerLineTemplate;
}

void LogHolder::BindRow(size_t index, engine::Node& row) {
  if (StoryLogLineHolder* holder = row.GetComponent<StoryLogLineHolder>())
    holder->LoadMessageForm(shownLines[index].MessageForm);
}

void LogHolder::Refresh() {
  column.root = settings.storyLinesRoot;
  column.scroll = settings.logScroll;
  // The log opens at its newest lines.
  const bool shown = settings.storyLinesRoot && settings.storyLinesRoot->ActiveInHierarchy();
  // Only the change from hidden to shown jumps to the end; doing it on every LateUpdate would undo
  // the player's scrolling.
  if (shown && !columnShown) column.ShowEnd();
  columnShown = shown;
  column.Refresh(*this);
}

void LogHolder::AddLine(const LogLine& line) {
  if (!Accept(line)) return;
  // Accept has just appended the line, so its row is the last index: with 5 lines shown, row 4.
  column.Inserted(shownLines.size() - 1);
  Refresh();
}

bool LogHolder::Accept(const LogLine& line) {
  const bool isChoice = line.LineType == StoryLogLineType::Choice;
  // Compares with the last accepted line only: texts A, A, B, A show as A, B, A.
  if (!isChoice && !shownLines.empty() &&
      shownLines.back().MessageForm.MessageText == line.MessageForm.MessageText)
    return false;
  const engine::Node* lineTemplate = isChoice ? settings.choiceLineTemplate
                                     : line.MessageForm.MemberName.empty()
                                         ? settings.narratorLineTemplate
                                         : settings.speakerLineTemplate;
  if (!lineTemplate || !settings.storyLinesRoot || !GetNode().GetScene()) {
    engine::Log::Error(
        "LogHolder: a line template or the column is missing; the line is not shown");
    return false;
  }
  if (!lineTemplate->GetComponent<StoryLogLineHolder>()) {
    engine::Log::Error("LogHolder: the line template " + lineTemplate->Name() +
                       " has no StoryLogLineHolder");
    return false;
  }
  shownLines.push_back(line);
  return true;
}

void LogHolder::Clear() {
  shownLines.clear();
  column.Clear();
}

void LogHolder::Rebuild() {
  Clear();
  // Goes through Accept rather than AddLine, so the column is reset once after the loop instead of
  // being refreshed for each line.
  for (const LogLine& line : StoryLogSystem::StoryLogList()) Accept(line);
  column.Reset();
  Refresh();
}

}  // namespace game
