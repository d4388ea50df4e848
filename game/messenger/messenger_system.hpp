#pragma once

#include <optional>
#include <string>

#include "game/story/story_line.hpp"

namespace game {

// Placeholder of the messenger system: only what the story already calls. The messenger's owner
// replaces this file and its .cpp with the real system (chat holders, saving, the open chat).
class MessengerSystem {
 public:
  // Makes the chat active (the real system also asks for the open chat panel).
  static void SetCurrentActiveChat(const std::string& chatTag);
  // Null until a chat is opened or a saved name is loaded.
  static const std::optional<std::string>& CurrentActiveChatTag();
  static void SetCurrentActiveChatTag(std::optional<std::string> chatTag);
  // Appends one entry to the chat's history.
  static void UpdateChatList(const std::string& chatName, const StoryLine& chatContent);
};

}  // namespace game
