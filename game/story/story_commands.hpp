#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/types/story_line.hpp"
#include "game/core/types/story_mode.hpp"

namespace game {

// What the script's commands and the story driver do to the rest of the game: bus records, the
// chapter system's story mode, and the links core declares to the chats, the blog, the timers,
// the story log and the cutscenes (StoryLinks). The story reaches the other subsystems only
// through here.
namespace StoryCommands {

StoryMode CurrentStoryMode();
void SetStoryMode(StoryMode mode);
// The continue signal: the story driver advances at once.
void Continue();

void ShowSystemNotification(const std::string& systemType, const std::string& notification);
void SetCharacter(const std::string& characterTag, const std::string& slot,
                  const std::string& facing, const std::string& outfit,
                  const std::string& silhouetteTag, const std::string& faceTag);
void RemoveCharacter(const std::string& characterTag);
void SetBackground(const std::string& backgroundTag);

void SetCurrentActiveChat(const std::string& chatName);
std::optional<std::string> CurrentActiveChatTag();
void AppendChatDivider(const StoryLine& divider);
void ShowMessages(const SendStoryLineForm& form);
void AddOldMessages(const SendStoryLineForm& form);
void PlaceChatImage(const std::string& chatName, const std::string& memberName,
                    const std::string& imageTag);

void InitializeBlogState(const std::string& publicationName);
void ClearBlog();
void AddComments(const std::vector<std::string>& comments);
void SetCurrentPublicationInQueue(float seconds);
bool IsPostReadyToPublish();
void PublishCurrentPublication();
bool IsPublicationInQueue();
std::string CurrentPublicationName();
void OnBlogChapterComplete();

void SetTravelTime(const std::string& travelTag, float seconds);
bool IsTravelTimer();
void SetTravelLastLine(const std::string& line);
void SetGenericTimerTime(const std::string& timerName, float seconds);
bool IsGenericTimer();
void SetGenericTimerLastLine(const std::string& line);

void LoadStoryLog();
void AddLineToLog(const StoryLine& line);
void AddChoiceToLog(const ChoiceForm& choice);
void ClearStoryLog();

std::string CurrentCutsceneTag();

void ShowCutscene(const std::string& cutsceneTag, const std::string& animationType);
void ReportEndingReached(const std::string& endingId);
void ShowEnding(const std::string& endingId);
void PlaySound(const std::string& fileName, const std::string& loopType,
               const std::string& soundVolume);

}  // namespace StoryCommands

}  // namespace game
