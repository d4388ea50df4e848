#include "app/parlowen/transcript_feed.hpp"

#include <algorithm>
#include <utility>

#include "app/parlowen/autoplay.hpp"
#include "engine/time/time.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/all_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_state.hpp"
#include "game/core/types/show_ending_panel_data.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/localization/translation_sheet.hpp"
#include "game/messenger/chat_data.hpp"
#include "game/story/story_lines_parser.hpp"
#include "game/ui/ui_panel_type_name.hpp"

namespace parlowen {

using game::PublisherSubscriber;

std::string PanelName(int panelType) {
  const std::string_view name = game::ToString(static_cast<game::UIPanelType>(panelType));
  return name.empty() ? std::to_string(panelType) : std::string(name);
}

TranscriptFeed::TranscriptFeed(Transcript& transcript, AutoplayTracker& tracker,
                               const engine::Time& time)
    : transcript_(transcript), tracker_(tracker), time_(time) {
  // Kept across scene unloads: the transcript covers the whole run.
  subscriptions_.Add<game::ShowPanelAction>({this, &TranscriptFeed::OnShowPanel}, false);
  subscriptions_.Add<game::HidePanelAction>({this, &TranscriptFeed::OnHidePanel}, false);
  subscriptions_.Add<game::GameStateChangeAction>({this, &TranscriptFeed::OnGameState}, false);
  subscriptions_.Add<game::StoryModeChangeAction>({this, &TranscriptFeed::OnStoryMode}, false);
  subscriptions_.Add<game::AddLineToLogAction>({this, &TranscriptFeed::OnLogLine}, false);
  subscriptions_.Add<game::PlaceMessageAction>({this, &TranscriptFeed::OnPlaceMessage}, false);
  subscriptions_.Add<game::PlaceChoiceAction>({this, &TranscriptFeed::OnPlaceChoice}, false);
  subscriptions_.Add<game::ShowMessagesAction>({this, &TranscriptFeed::OnMessages}, false);
  subscriptions_.Add<game::ShowAddedPublicationCommentAction>({this, &TranscriptFeed::OnComment},
                                                              false);
  subscriptions_.Add<game::PlaceBlogTextContentAction>({this, &TranscriptFeed::OnBlogText}, false);
  subscriptions_.Add<game::SendEndingTextAction>({this, &TranscriptFeed::OnEndingText}, false);
  subscriptions_.Add<game::AddNotificationAction>({this, &TranscriptFeed::OnNotification}, false);
  subscriptions_.Add<game::StartStoryAction>({this, &TranscriptFeed::OnStartStory}, false);
  subscriptions_.Add<game::ResumeStoryAction>({this, &TranscriptFeed::OnResumeStory}, false);
}

std::string TranscriptFeed::ShownKey(game::StoryMode mode, const std::string& speaker,
                                     const std::string& text) {
  return std::string(game::ToString(mode)) + '\n' + speaker + '\n' + text;
}

double TranscriptFeed::Now() const { return time_.GameTime(); }

void TranscriptFeed::Shown(game::StoryMode mode, const std::string& speaker,
                           const std::string& text) {
  const std::string name =
      speaker.empty() ? std::string() : game::LocalizationManager::GetTextByCode(speaker);
  // «name: text» leaves the blank after the colon in front of the text; the screen drops it.
  const std::string_view shown =
      !text.empty() && text.front() == ' ' ? std::string_view(text).substr(1) : text;
  transcript_.Line(game::ToString(mode), name, shown);
  lastShown_ = ShownKey(mode, speaker, text);
  tracker_.OnLine(Now(), lastShown_);
}

namespace {

bool IsWaitPanel(game::UIPanelType type) {
  return type == game::UIPanelType::TravelTimerPanel ||
         type == game::UIPanelType::GenericTimerPanel;
}

bool IsWaitMode(game::StoryMode mode) {
  return mode == game::StoryMode::Traveling || mode == game::StoryMode::GenericTimer;
}

// A comment as the post shows it: the reader's name as written (a guest without one), the text
// without the blank the script leaves after the colon.
BlogComment ShownComment(const game::CommentsForm& form) {
  BlogComment comment{
      form.MemberName.empty() ? game::InterfaceTexts::Get("blogGuest") : form.MemberName,
      !form.CommentText.empty() && form.CommentText.front() == ' ' ? form.CommentText.substr(1)
                                                                   : form.CommentText,
      {}};
  for (const game::CommentsForm& reply : form.ChildComments)
    comment.replies.push_back(ShownComment(reply));
  return comment;
}

}  // namespace

bool TranscriptFeed::WaitShown() const { return waitShown_ && IsWaitMode(mode_); }

std::optional<double> TranscriptFeed::TakeNotifiedWait() {
  return std::exchange(notifiedWait_, std::nullopt);
}

void TranscriptFeed::OnNotification(const game::AddNotificationAction& action) {
  if (action.SystemTag != "GPS" && action.SystemTag != "GenericTimer" && action.SystemTag != "Blog")
    return;
  notifiedWait_ =
      std::max(notifiedWait_.value_or(0.0), static_cast<double>(action.FireTimeDelayInSeconds));
}

void TranscriptFeed::OnShowPanel(const game::ShowPanelAction& action) {
  if (IsWaitPanel(action.PanelType)) waitShown_ = true;
  transcript_.Panel(PanelName(static_cast<int>(action.PanelType)), true);
  if (const auto* ending = std::any_cast<game::ShowEndingPanelData>(&action.Data))
    transcript_.Ending(ending->EndingId);
  tracker_.OnProgress(Now());
}

void TranscriptFeed::OnHidePanel(const game::HidePanelAction& action) {
  if (IsWaitPanel(action.PanelType)) waitShown_ = false;
  transcript_.Panel(PanelName(static_cast<int>(action.PanelType)), false);
}

void TranscriptFeed::OnGameState(const game::GameStateChangeAction& action) {
  transcript_.State(game::ToString(action.GameState));
  tracker_.OnProgress(Now());
}

void TranscriptFeed::OnStoryMode(const game::StoryModeChangeAction& action) {
  if (action.CurrentStoryMode != game::StoryMode::Blog) postParagraphs_.clear();
  mode_ = action.CurrentStoryMode;
  if (!IsWaitMode(mode_)) waitShown_ = false;
  transcript_.Mode(game::ToString(mode_));
  tracker_.OnProgress(Now());
}

void TranscriptFeed::OnLogLine(game::AddLineToLogAction& action) {
  // The story log holds the in-person lines and the chats'; a chat's line is told when the chat
  // places it, and choices taken appear as "choose" events instead.
  if (action.LogLine.LineType != game::StoryLogLineType::Line) return;
  if (game::ChapterSystem::CurrentStoryMode() == game::StoryMode::Messenger) return;
  Shown(game::StoryMode::InPerson, action.LogLine.MessageForm.MemberName,
        action.LogLine.MessageForm.MessageText);
}

void TranscriptFeed::OnPlaceMessage(const game::PlaceMessageAction& action) {
  if (action.CurrentStoryLine) {
    Shown(game::StoryMode::Messenger, action.CurrentStoryLine->MemberName,
          action.CurrentStoryLine->MessageText);
  }
}

void TranscriptFeed::OnMessages(const game::ShowMessagesAction& action) {
  const game::SendStoryLineForm& block = action.MessageForm;
  std::vector<ChatMessage> messages;
  for (const game::StoryLine& line : block.StoryLines) {
    const std::string_view text = line.MessageText;
    messages.push_back({game::LocalizationManager::GetTextByCode(line.MemberName),
                        std::string(!text.empty() && text.front() == ' ' ? text.substr(1) : text)});
  }
  transcript_.Messages(
      game::LocalizationManager::GetTextByCode(game::ChatEntries::TitleCode(block.ChatName)),
      messages);
}

void TranscriptFeed::OnComment(const game::ShowAddedPublicationCommentAction& action) {
  transcript_.Comment(action.Comment.PublicationName, ShownComment(action.Comment));
}

void TranscriptFeed::OnPlaceChoice(const game::PlaceChoiceAction& action) {
  // Offered in the chat or while writing the blog, whichever the story is in.
  const game::StoryMode mode = game::ChapterSystem::CurrentStoryMode();
  // The line before the choices, unless it was just shown (the chat does not show it twice).
  if (action.Message && mode == game::StoryMode::Blog) {
    PostParagraph(action.Message->MessageText);
  } else if (action.Message && lastShown_ != ShownKey(mode, action.Message->MemberName,
                                                      action.Message->MessageText)) {
    Shown(mode, action.Message->MemberName, action.Message->MessageText);
  }
  std::vector<std::string> options;
  for (const ink::Choice& choice : action.AvailableChoices) {
    options.push_back(game::StoryLinesParser::ParseChoice(choice.Text).ChoiceText);
  }
  transcript_.Choices(game::ToString(mode), options);
  tracker_.OnProgress(Now());
}

void TranscriptFeed::OnBlogText(const game::PlaceBlogTextContentAction& action) {
  PostParagraph(action.TextContent);
}

void TranscriptFeed::PostParagraph(const std::string& text) {
  // A command line reaches the writer as no text; a paragraph the post already has stays on
  // the page as it was (the story sends the whole post again after each pick).
  if (text.empty()) return;
  if (std::find(postParagraphs_.begin(), postParagraphs_.end(), text) != postParagraphs_.end())
    return;
  postParagraphs_.push_back(text);
  Shown(game::StoryMode::Blog, "", text);
}

namespace {

// Read from the chapter's own info sheet: the one the selection screen loads is not there when
// the game resumes from the main menu.
std::string ChapterTitle(const game::ChapterContainerPreset& chapter) {
  for (const game::TranslationRow& row : game::ParseTranslationSheet(chapter.ChapterInfo())) {
    if (row.Code != chapter.ChapterName()) continue;
    const bool english = game::LocalizationManager::SelectedLanguage() == game::LanguageType::Eng;
    return english && !row.EnLine.empty() ? row.EnLine : row.RuLine;
  }
  return "";
}

}  // namespace

void TranscriptFeed::OnStartStory(const game::StartStoryAction& action) {
  transcript_.Chapter(action.CurrentStoryIndex, ChapterTitle(action.SelectedChapter), false);
  tracker_.OnChapter(action.CurrentStoryIndex, false);
}

void TranscriptFeed::OnResumeStory(const game::ResumeStoryAction& action) {
  transcript_.Chapter(action.CurrentStoryIndex, ChapterTitle(action.SelectedChapter), true);
  tracker_.OnChapter(action.CurrentStoryIndex, true);
}

void TranscriptFeed::OnEndingText(const game::SendEndingTextAction& action) {
  // Not the end of the run yet: the automatic player says so once the ending is told.
  Shown(game::StoryMode::Ending, "", action.ContentText);
}

}  // namespace parlowen
