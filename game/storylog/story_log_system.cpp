/*
 * Holds the log in per-process state and reports added lines and clearing on the bus, where the
 * display picks them up. Lines and choices both pass through Append; clearing also deletes the
 * saved copy. The save participant writes the list out and, on restore, marks the system
 * initialized before it fills the list from the store.
 */
#include "game/storylog/story_log_system.hpp"

#include "engine/save/save_store.hpp"
#include "game/core/actions/story_log_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/process_state.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/save_system.hpp"
#include "game/core/story_links.hpp"
#include "game/core/types/log_line_json.hpp"

namespace game {
namespace {

struct State {
  bool isInitialized = false;
  std::vector<LogLine> storyLogList;
};

State& S() { return ProcessState::Current().Get<State>(); }

void Append(LogLine line) {
  // The line is copied into the list first and moved into the message last, so a handler that
  // reads StoryLogList already finds it there.
  S().storyLogList.push_back(line);
  PublisherSubscriber::Publish(AddLineToLogAction{std::move(line)});
}

}  // namespace

void StoryLogSystem::Initialize() { S().isInitialized = true; }
bool StoryLogSystem::IsInitialized() { return S().isInitialized; }

void StoryLogSystem::AddLineToLog(const StoryLine& line) {
  Append(LogLine{StoryLogLineType::Line, line});
}

void StoryLogSystem::AddChoiceToLog(const ChoiceForm& choice) {
  Append(LogLine{StoryLogLineType::Choice, StoryLine{"", choice.ChoiceText}});
}

void StoryLogSystem::ClearStoryLog() {
  // Emptied before the message goes out, so a handler reading the list sees no old lines.
  S().storyLogList.clear();
  PublisherSubscriber::Publish<ClearStoryLogAction>();
  GameServices::Store().Delete(SaveKeys::LogSaveStoryLog);
}

void StoryLogSystem::LoadStoryLog() { PublisherSubscriber::Publish<InitializeLogAction>(); }

const std::vector<LogLine>& StoryLogSystem::StoryLogList() { return S().storyLogList; }

void StoryLogSystem::SetStoryLogList(const std::vector<LogLine>& lines) {
  if (!S().storyLogList.empty()) return;
  // Nothing is published here; LoadStoryLog is what asks the display to read the new list.
  S().storyLogList = lines;
}

void StoryLogSystem::InstallStoryLink() {
  StoryLinks::Installed().StoryLog = {&StoryLogSystem::LoadStoryLog, &StoryLogSystem::AddLineToLog,
                                      &StoryLogSystem::AddChoiceToLog,
                                      &StoryLogSystem::ClearStoryLog};
}

void StoryLogSystem::RegisterSaveParticipant() {
  SaveSystem::SetParticipant(
      SaveSystem::Participant::StoryLog,
      {[](SaveWriter& writer) { writer.Save(SaveKeys::LogSaveStoryLog, StoryLogList()); },
       [](engine::SaveStore& store) {
         Initialize();
         if (store.Exists(SaveKeys::LogSaveStoryLog))
           SetStoryLogList(store.Load<std::vector<LogLine>>(SaveKeys::LogSaveStoryLog, {}));
       }});
}

void StoryLogSystem::ResetForTests() { S() = State{}; }

}  // namespace game
