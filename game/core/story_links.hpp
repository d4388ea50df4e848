#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/types/story_line.hpp"

namespace game {

// What the story (its driver and its script commands) and the chapter panels ask of the
// subsystems that own the chats, the blog, the timers, the story log and the cutscenes. Core
// declares it so that the story needs none of them; each owner fills in its part when it is
// installed (InstallGameSystems). A part left empty does nothing and answers no or empty.
struct MessengerLink {
  std::function<void(const std::string& chatTag)> SetCurrentActiveChat = {};
  std::function<std::optional<std::string>()> CurrentActiveChatTag = {};
  std::function<void(const std::string& chatName, const StoryLine& line)> UpdateChatList = {};
};

struct BlogLink {
  std::function<void(const std::string& publicationName)> InitializeBlogState = {};
  std::function<void(const std::vector<std::string>& lines)> AddComments = {};
  std::function<void(float timeInSeconds)> SetCurrentPublicationInQueue = {};
  std::function<bool()> IsPostReadyToPublish = {};
  std::function<void()> PublishCurrentPublication = {};
  std::function<bool()> IsPublicationInQueue = {};
  std::function<std::string()> CurrentPublicationName = {};
  std::function<void()> OnChapterComplete = {};
};

// The travel timer and the generic timer.
struct TimerLink {
  std::function<void(const std::string& tag, float timeInSeconds)> SetTime = {};
  std::function<bool()> IsRunning = {};
  std::function<void(std::optional<std::string> line)> SetSavedLastLine = {};
};

struct StoryLogLink {
  std::function<void()> LoadStoryLog = {};
  std::function<void(const StoryLine& line)> AddLineToLog = {};
  std::function<void(const ChoiceForm& choice)> AddChoiceToLog = {};
  std::function<void()> ClearStoryLog = {};
};

struct CutsceneLink {
  std::function<std::string()> CutsceneTag = {};
};

struct StoryLinks {
  MessengerLink Messenger;
  BlogLink Blog;
  TimerLink Travel;
  TimerLink GenericTimer;
  StoryLogLink StoryLog;
  CutsceneLink Cutscene;

  static StoryLinks& Installed();
};

// Calls a link when its owner filled it in; otherwise answers the result type's empty value.
template <class R, class... Parameters, class... Arguments>
R CallLink(const std::function<R(Parameters...)>& link, Arguments&&... arguments) {
  if (!link) return R();
  return link(std::forward<Arguments>(arguments)...);
}

}  // namespace game
