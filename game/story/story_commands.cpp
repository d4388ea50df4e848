#include "game/story/story_commands.hpp"

#include "game/analytics/analytics_system.hpp"
#include "game/blog/blog_system.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/all_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/messenger/messenger_system.hpp"
#include "game/presentation/show_cutscene_panel_data.hpp"
#include "game/presentation/show_ending_panel_data.hpp"
#include "game/timers/generic_timer_system.hpp"
#include "game/timers/gps_system.hpp"

namespace game::StoryCommands {

StoryMode CurrentStoryMode() { return ChapterSystem::CurrentStoryMode(); }
void SetStoryMode(StoryMode mode) { ChapterSystem::SetCurrentStoryMode(mode); }
void Continue() { PublisherSubscriber::Publish<InputWasReleasedAction>(); }

void ShowSystemNotification(const std::string& systemType, const std::string& notification) {
  PublisherSubscriber::Publish(ShowSystemNotificationAction{systemType, notification});
}

void SetCharacter(const std::string& characterTag, const std::string& slot, const std::string& facing,
                  const std::string& outfit, const std::string& silhouetteTag, const std::string& faceTag) {
  PublisherSubscriber::Publish(SetCharacterAction{characterTag, slot, facing, outfit, silhouetteTag, faceTag});
}

void RemoveCharacter(const std::string& characterTag) {
  PublisherSubscriber::Publish(RemoveCharacterAction{characterTag});
}

void SetBackground(const std::string& backgroundTag) { PublisherSubscriber::Publish(SetBackgroundAction{backgroundTag}); }

void SetCurrentActiveChat(const std::string& chatName) { MessengerSystem::SetCurrentActiveChat(chatName); }

void AppendChatDivider(const StoryLine& divider) {
  MessengerSystem::UpdateChatList(MessengerSystem::CurrentActiveChatTag().value_or(""), divider);
}

void ShowMessages(const SendStoryLineForm& form) { PublisherSubscriber::Publish(ShowMessagesAction{form}); }
void AddOldMessages(const SendStoryLineForm& form) { PublisherSubscriber::Publish(AddOldMessagesAction{form}); }

void PlaceChatImage(const std::string& chatName, const std::string& memberName, const std::string& imageTag) {
  PublisherSubscriber::Publish(PlaceChatImageAction{chatName, memberName, imageTag});
}

void InitializeBlogState(const std::string& publicationName) { BlogSystem::InitializeBlogState(publicationName); }
void ClearBlog() { PublisherSubscriber::Publish<ClearBlogAction>(); }
void AddComments(const std::vector<std::string>& comments) { BlogSystem::AddComments(comments); }
void SetCurrentPublicationInQueue(float seconds) { BlogSystem::SetCurrentPublicationInQueue(seconds); }
bool IsPostReadyToPublish() { return BlogSystem::IsPostReadyToPublish(); }
void PublishCurrentPublication() { BlogSystem::PublishCurrentPublication(); }

void SetTravelTime(const std::string& travelTag, float seconds) { GpsSystem::SetTravelTime(travelTag, seconds); }
void SetGenericTimerTime(const std::string& timerName, float seconds) {
  GenericTimerSystem::SetGenericTimerTime(timerName, seconds);
}

void ShowCutscene(const std::string& cutsceneTag, const std::string& animationType) {
  ShowPanelAction show;
  show.PanelType = UIPanelType::CutscenePanel;
  show.Data = ShowCutscenePanelData{cutsceneTag, animationType};
  PublisherSubscriber::Publish(show);
}

void ReportEndingReached(const std::string& endingId) { AnalyticsSystem::SendEndingReachedEvent(endingId); }

void ShowEnding(const std::string& endingId) {
  ShowPanelAction show;
  show.PanelType = UIPanelType::EndingPanel;
  show.Data = ShowEndingPanelData{endingId};
  PublisherSubscriber::Publish(show);
}

void PlaySound(const std::string& fileName, const std::string& loopType, const std::string& soundVolume) {
  PublisherSubscriber::Publish(PlaySoundAction{fileName, loopType, soundVolume});
}

}  // namespace game::StoryCommands
