/*
 * Keeps snapshots of the story in memory and restores the newest one on request. OnChoiceOffered
 * takes a snapshot into `offered`, and OnChoiceTaken moves it to the end of `points`, so a choice
 * that was shown but not answered leaves no step behind. Update ties the button and the Undo key
 * to CanGoBack, and GoBack consumes one point. Bus events that Back must not cross empty both
 * stores.
 */
#include "game/scene/story_rollback.hpp"

#include "engine/frame/engine.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/node.hpp"
#include "game/blog/blog_system.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/save_system.hpp"
#include "game/messenger/messenger_system.hpp"
#include "game/storylog/story_log_system.hpp"
#include "game/ui/reading_settings.hpp"
#include "game/ui/ui_panel.hpp"
#include "game/ui/ui_panel_system.hpp"

namespace game {
namespace {

using Participant = SaveSystem::Participant;

// What Back returns; the timers' participants (journeys, generic timers) and the notifications
// stay as they are.
constexpr std::initializer_list<Participant> kRolledBack = {
    Participant::Chapters, Participant::StoryLog, Participant::Messenger, Participant::Blog};

// The panels Back works over: the scene itself, a chat with its answers, the blog writer.
bool AllowsBack(UIPanelType type) {
  switch (type) {
    case UIPanelType::HUDScreen:
    case UIPanelType::ActiveChatPanel:
    case UIPanelType::MessengerChoicePanel:
    case UIPanelType::PublicationWritePanel:
      return true;
    default:
      return false;
  }
}

}  // namespace

void StoryRollback::Awake() {
  // A repeated Awake must not add the handlers a second time.
  if (!subscriptions.Empty()) return;
  subscriptions.Add<StartStoryAction>({this, &StoryRollback::OnStartStory}, true);
  subscriptions.Add<StoryModeChangeAction>({this, &StoryRollback::OnStoryModeChange}, true);
  subscriptions.Add<GameStateChangeAction>({this, &StoryRollback::OnGameStateChange}, true);
}

void StoryRollback::OnStartStory(const StartStoryAction& /*start*/) { Clear(); }

// Clear drops the pending snapshot along with the kept points, so a choice offered before the
// change cannot become a point after it.
void StoryRollback::OnStoryModeChange(const StoryModeChangeAction& change) {
  const StoryMode mode = change.CurrentStoryMode;
  if (mode == StoryMode::Traveling || mode == StoryMode::GenericTimer ||
      mode == StoryMode::Ending || mode == StoryMode::Cutscene)
    Clear();
}

void StoryRollback::OnGameStateChange(const GameStateChangeAction& change) {
  if (change.GameState == GameState::ChapterComplete || change.GameState == GameState::PreGame)
    Clear();
}

void StoryRollback::OnChoiceOffered() {
  // Dropped ahead of the checks: if one of them returns early, OnChoiceTaken finds nothing instead
  // of keeping the snapshot of an earlier choice.
  offered.reset();
  if (!ReadingSettings::Current().rollback) return;
  if (GameStateSystem::CurrentState() != GameState::Game) return;
  engine::SaveStore snapshot;
  SaveSystem::SaveParticipantsTo(kRolledBack, snapshot);
  offered = snapshot.Document();
}

void StoryRollback::OnChoiceTaken() {
  if (!offered) return;
  points.push_back(std::move(*offered));
  // A moved-from optional still counts as filled, so without the reset a second call would push a
  // hollow point.
  offered.reset();
  // The oldest point gives way: with MaxSteps at 20, the 21st push removes the first.
  if (points.size() > MaxSteps) points.erase(points.begin());
}

bool StoryRollback::CanGoBack() const {
  if (points.empty() || !ReadingSettings::Current().rollback) return false;
  if (GameStateSystem::CurrentState() != GameState::Game) return false;
  if (panels) {
    // Screens never block Back; any other visible panel must be one AllowsBack accepts. Without a
    // panel system this check is skipped.
    for (const UIPanel* panel : panels->VisiblePanels())
      if (!panel->IsAScreen() && !AllowsBack(panel->PanelType())) return false;
  }
  return true;
}

// Checks only that a point exists. The setting, the game state and the open panels are checked by
// CanGoBack, which Update asks first; another caller has to do the same.
bool StoryRollback::GoBack() {
  if (points.empty()) return false;
  engine::SaveStore snapshot;
  for (const auto& [key, value] : points.back().items()) snapshot.SaveJson(key, value);
  points.pop_back();
  // A snapshot still pending belongs to the position being left, and would otherwise be kept as a
  // point of the restored story.
  offered.reset();
  // A key the snapshot lacks was empty then: cleared first, as the loads only fill.
  StoryLogSystem::ClearStoryLog();
  MessengerSystem::SetCurrentActiveChatTag(std::nullopt);
  BlogSystem::ReplaceCurrentPublication(PublicationData{});
  BlogSystem::ReplaceCurrentPublicationInQueue(PublicationData{});
  // Goes ahead of ResumeChapter, as a close that came later would also shut the panel it reopens.
  PublisherSubscriber::Publish<CloseAllPanels>();
  SaveSystem::LoadParticipantsFrom(kRolledBack, snapshot);
  // The chapter resumes from the loaded state, which reopens the panel of its story mode.
  ChapterSystem::ResumeChapter();
  SaveSystem::RequestCheckpoint();
  return true;
}

void StoryRollback::Update() {
  // This local hides the member of the same name: here it means that Back can be used now, not
  // that a snapshot is pending.
  const bool offered = CanGoBack();
  if (backButton && backButton->ActiveSelf() != offered) backButton->SetActive(offered);
  engine::Engine* engine = GameServices::Engine();
  if (offered && engine && engine->Keys().WasPressedThisFrame(engine::Key::Undo)) GoBack();
}

void StoryRollback::RemapReferences(const engine::CloneMap& map) {
  panels = map.Remap(panels);
  backButton = map.Remap(backButton);
}

}  // namespace game
