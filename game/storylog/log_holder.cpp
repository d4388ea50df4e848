#include "game/storylog/log_holder.hpp"

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/storylog/story_log_line_holder.hpp"
#include "game/storylog/story_log_system.hpp"

namespace game {

LogHolder::LogHolder(const LogHolder& other)
    : ComponentOf<LogHolder>(other),
      speakerLineTemplate(other.speakerLineTemplate),
      narratorLineTemplate(other.narratorLineTemplate),
      choiceLineTemplate(other.choiceLineTemplate),
      storyLinesRoot(other.storyLinesRoot) {}

void LogHolder::Awake() { Subscribe(); }
void LogHolder::OnDestroy() { Unsubscribe(); }

void LogHolder::Subscribe() {
  if (!subscriptions.Empty()) return;
  subscriptions.Add<InitializeLogAction>({this, &LogHolder::Rebuild}, true);
  subscriptions.Add<AddLineToLogAction>({this, &LogHolder::OnAddLine}, true);
  subscriptions.Add<ClearStoryLogAction>({this, &LogHolder::Clear}, true);
}

void LogHolder::Unsubscribe() { subscriptions.Clear(); }

std::vector<StoryLogLineHolder*> LogHolder::StoryLogObjects() const {
  std::vector<StoryLogLineHolder*> live;
  for (const auto& object : storyLogObjectsList)
    if (StoryLogLineHolder* holder = object.Get()) live.push_back(holder);
  return live;
}

void LogHolder::AddLine(const LogLine& line) {
  const bool isChoice = line.LineType == StoryLogLineType::Choice;
  if (!isChoice && !storyLogObjectsList.empty()) {
    const StoryLogLineHolder* newest = storyLogObjectsList.back().Get();
    if (newest && newest->LineForm() &&
        newest->LineForm()->MessageText == line.MessageForm.MessageText)
      return;
  }
  const engine::Node* lineTemplate = isChoice                              ? choiceLineTemplate
                                     : line.MessageForm.MemberName.empty() ? narratorLineTemplate
                                                                           : speakerLineTemplate;
  engine::Scene* scene = GetNode().GetScene();
  if (!lineTemplate || !storyLinesRoot || !scene) {
    engine::Log::Error(
        "LogHolder: a line template or the column is missing; the line is not shown");
    return;
  }
  engine::Node& copy = scene->Instantiate(*lineTemplate, storyLinesRoot);
  copy.SetActive(true);
  StoryLogLineHolder* holder = copy.GetComponent<StoryLogLineHolder>();
  if (!holder) {
    engine::Log::Error("LogHolder: the line template " + lineTemplate->Name() +
                       " has no StoryLogLineHolder");
    copy.Destroy();
    return;
  }
  holder->LoadMessageForm(line.MessageForm);
  storyLogObjectsList.emplace_back(holder);
}

void LogHolder::Clear() {
  for (const auto& object : storyLogObjectsList) {
    if (StoryLogLineHolder* holder = object.Get()) {
      // Out of the layout at once; the object goes at the end of the frame.
      holder->GetNode().SetActive(false);
      holder->GetNode().Destroy();
    }
  }
  storyLogObjectsList.clear();
}

void LogHolder::Rebuild() {
  Clear();
  for (const LogLine& line : StoryLogSystem::StoryLogList()) AddLine(line);
}

}  // namespace game
