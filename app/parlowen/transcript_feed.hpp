#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/parlowen/transcript.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/core/types/story_mode.hpp"

namespace engine {
class Time;
}

namespace game {
struct ShowPanelAction;
struct HidePanelAction;
struct GameStateChangeAction;
struct StoryModeChangeAction;
struct AddLineToLogAction;
struct PlaceMessageAction;
struct PlaceChoiceAction;
struct ShowMessagesAction;
struct ShowAddedPublicationCommentAction;
struct PlaceBlogTextContentAction;
struct SendEndingTextAction;
struct AddNotificationAction;
struct StartStoryAction;
struct ResumeStoryAction;
}  // namespace game

namespace parlowen {

class AutoplayTracker;

// Listens to the game's bus and writes what the player is shown to the transcript: chapters,
// lines in every mode, the choices offered, panels, game states, story modes and endings. Each line
// also counts as progress for the automatic player.
class TranscriptFeed {
 public:
  // `time` gives the tracker the game time of each event.
  TranscriptFeed(Transcript& transcript, AutoplayTracker& tracker, const engine::Time& time);
  TranscriptFeed(const TranscriptFeed&) = delete;
  TranscriptFeed& operator=(const TranscriptFeed&) = delete;

  void OnShowPanel(const game::ShowPanelAction& action);
  void OnHidePanel(const game::HidePanelAction& action);
  void OnGameState(const game::GameStateChangeAction& action);
  void OnStoryMode(const game::StoryModeChangeAction& action);
  void OnLogLine(game::AddLineToLogAction& action);
  void OnPlaceMessage(const game::PlaceMessageAction& action);
  void OnMessages(const game::ShowMessagesAction& action);
  void OnComment(const game::ShowAddedPublicationCommentAction& action);
  void OnPlaceChoice(const game::PlaceChoiceAction& action);
  void OnBlogText(const game::PlaceBlogTextContentAction& action);
  void OnEndingText(const game::SendEndingTextAction& action);

  void OnNotification(const game::AddNotificationAction& action);
  void OnStartStory(const game::StartStoryAction& action);
  void OnResumeStory(const game::ResumeStoryAction& action);

  // Whether a real-time wait (a journey or a generic timer) is on the screen.
  bool WaitShown() const;
  // The longest wait a journey, a generic timer or a queued post asked a device notification for
  // since the last call: what they have left, told as the game goes to the background.
  std::optional<double> TakeNotifiedWait();

 private:
  void Shown(game::StoryMode mode, const std::string& speaker, const std::string& text);
  double Now() const;
  void PostParagraph(const std::string& text);
  static std::string ShownKey(game::StoryMode mode, const std::string& speaker,
                              const std::string& text);

  Transcript& transcript_;
  AutoplayTracker& tracker_;
  const engine::Time& time_;
  game::StoryMode mode_ = game::StoryMode::None;
  bool waitShown_ = false;
  std::optional<double> notifiedWait_;
  std::string lastShown_;                    // mode, speaker and text of the last line written
  std::vector<std::string> postParagraphs_;  // of the post being written
  game::Subscriptions subscriptions_;
};

// The panel's name as the code spells it ("MainMenuScreen"), or its number.
std::string PanelName(int panelType);

}  // namespace parlowen
