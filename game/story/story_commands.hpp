#pragma once

#include <string>
#include <vector>

#include "game/chapters/story_mode.hpp"
#include "game/story/story_line.hpp"

namespace game {

// What the script's commands do to the rest of the game: bus records and calls into the
// systems that own chats, the blog, timers and the story mode. The parser reaches the game only
// through here.
namespace StoryCommands {

StoryMode CurrentStoryMode();
void SetStoryMode(StoryMode mode);
// The continue signal: the story driver advances at once.
void Continue();

void ShowSystemNotification(const std::string& systemType, const std::string& notification);
void SetCharacter(const std::string& characterTag, const std::string& slot, const std::string& facing,
                  const std::string& outfit, const std::string& silhouetteTag, const std::string& faceTag);
void RemoveCharacter(const std::string& characterTag);
void SetBackground(const std::string& backgroundTag);

void SetCurrentActiveChat(const std::string& chatName);
void AppendChatDivider(const StoryLine& divider);
void ShowMessages(const SendStoryLineForm& form);
void AddOldMessages(const SendStoryLineForm& form);
void PlaceChatImage(const std::string& chatName, const std::string& memberName, const std::string& imageTag);

void InitializeBlogState(const std::string& publicationName);
void ClearBlog();
void AddComments(const std::vector<std::string>& comments);
void SetCurrentPublicationInQueue(float seconds);
bool IsPostReadyToPublish();
void PublishCurrentPublication();

void SetTravelTime(const std::string& travelTag, float seconds);
void SetGenericTimerTime(const std::string& timerName, float seconds);

void ShowCutscene(const std::string& cutsceneTag, const std::string& animationType);
void ReportEndingReached(const std::string& endingId);
void ShowEnding(const std::string& endingId);
void PlaySound(const std::string& fileName, const std::string& loopType, const std::string& soundVolume);

}  // namespace StoryCommands

}  // namespace game
