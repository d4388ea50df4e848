#include "game/story/story_commands.hpp"

#include "game/analytics/analytics_system.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/all_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/story_links.hpp"
#include "game/core/types/show_cutscene_panel_data.hpp"
#include "game/core/types/show_ending_panel_data.hpp"

namespace game::StoryCommands {
namespace {

StoryLinks& Links() { return StoryLinks::Installed(); }

}  // namespace

StoryMode CurrentStoryMode() { return ChapterSystem::CurrentStoryMode(); }
void SetStoryMode(StoryMode mode) { ChapterSystem::SetCurrentStoryMode(mode); }
void Continue() { PublisherSubscriber::Publish<InputWasReleasedAction>(); }

void ShowSystemNotification(const std::string& systemType, const std::string& notification) {
  PublisherSubscriber::Publish(ShowSystemNotificationAction{systemType, notification});
}

void SetCharacter(const std::string& characterTag, const std::string& slot,
                  const std::string& facing, const std::string& outfit,
                  const std::string& silhouetteTag, const std::string& faceTag) {
  PublisherSubscriber::Publish(
      SetCharacterAction{characterTag, slot, facing, outfit, silhouetteTag, faceTag});
}

void RemoveCharacter(const std::string& characterTag) {
  PublisherSubscriber::Publish(RemoveCharacterAction{characterTag});
}

void SetBackground(const std::string& backgroundTag) {
  PublisherSubscriber::Publish(SetBackgroundAction{backgroundTag});
}

void SetCurrentActiveChat(const std::string& chatName) {
  CallLink(Links().Messenger.SetCurrentActiveChat, chatName);
}
std::optional<std::string> CurrentActiveChatTag() {
  return CallLink(Links().Messenger.CurrentActiveChatTag);
}

void AppendChatDivider(const StoryLine& divider) {
  CallLink(Links().Messenger.UpdateChatList, CurrentActiveChatTag().value_or(""), divider);
}

void ShowMessages(const SendStoryLineForm& form) {
  PublisherSubscriber::Publish(ShowMessagesAction{form});
}
void AddOldMessages(const SendStoryLineForm& form) {
  PublisherSubscriber::Publish(AddOldMessagesAction{form});
}

void PlaceChatImage(const std::string& chatName, const std::string& memberName,
                    const std::string& imageTag) {
  PublisherSubscriber::Publish(PlaceChatImageAction{chatName, memberName, imageTag});
}

void InitializeBlogState(const std::string& publicationName) {
  CallLink(Links().Blog.InitializeBlogState, publicationName);
}
void ClearBlog() { PublisherSubscriber::Publish<ClearBlogAction>(); }
void AddComments(const std::vector<std::string>& comments) {
  CallLink(Links().Blog.AddComments, comments);
}
void SetCurrentPublicationInQueue(float seconds) {
  CallLink(Links().Blog.SetCurrentPublicationInQueue, seconds);
}
bool IsPostReadyToPublish() { return CallLink(Links().Blog.IsPostReadyToPublish); }
void PublishCurrentPublication() { CallLink(Links().Blog.PublishCurrentPublication); }
bool IsPublicationInQueue() { return CallLink(Links().Blog.IsPublicationInQueue); }
std::string CurrentPublicationName() { return CallLink(Links().Blog.CurrentPublicationName); }
void OnBlogChapterComplete() { CallLink(Links().Blog.OnChapterComplete); }

void SetTravelTime(const std::string& travelTag, float seconds) {
  CallLink(Links().Travel.SetTime, travelTag, seconds);
}
bool IsTravelTimer() { return CallLink(Links().Travel.IsRunning); }
void SetTravelLastLine(const std::string& line) { CallLink(Links().Travel.SetSavedLastLine, line); }
void SetGenericTimerTime(const std::string& timerName, float seconds) {
  CallLink(Links().GenericTimer.SetTime, timerName, seconds);
}
bool IsGenericTimer() { return CallLink(Links().GenericTimer.IsRunning); }
void SetGenericTimerLastLine(const std::string& line) {
  CallLink(Links().GenericTimer.SetSavedLastLine, line);
}

void LoadStoryLog() { CallLink(Links().StoryLog.LoadStoryLog); }
void AddLineToLog(const StoryLine& line) { CallLink(Links().StoryLog.AddLineToLog, line); }
void AddChoiceToLog(const ChoiceForm& choice) { CallLink(Links().StoryLog.AddChoiceToLog, choice); }
void ClearStoryLog() { CallLink(Links().StoryLog.ClearStoryLog); }

std::string CurrentCutsceneTag() { return CallLink(Links().Cutscene.CutsceneTag); }

void ShowCutscene(const std::string& cutsceneTag, const std::string& animationType) {
  ShowPanelAction show;
  show.PanelType = UIPanelType::CutscenePanel;
  show.Data = ShowCutscenePanelData{cutsceneTag, animationType};
  PublisherSubscriber::Publish(show);
}

void ReportEndingReached(const std::string& endingId) {
  AnalyticsSystem::SendEndingReachedEvent(endingId);
}

void ShowEnding(const std::string& endingId) {
  ShowPanelAction show;
  show.PanelType = UIPanelType::EndingPanel;
  show.Data = ShowEndingPanelData{endingId};
  PublisherSubscriber::Publish(show);
}

void PlaySound(const std::string& fileName, const std::string& loopType,
               const std::string& soundVolume) {
  PublisherSubscriber::Publish(PlaySoundAction{fileName, loopType, soundVolume});
}

}  // namespace game::StoryCommands
