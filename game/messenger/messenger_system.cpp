#include "game/messenger/messenger_system.hpp"

#include "game/story/seam_log.hpp"

namespace game {
namespace {
std::optional<std::string>& ActiveChat() {
  static std::optional<std::string> tag;
  return tag;
}
}  // namespace

void MessengerSystem::SetCurrentActiveChat(const std::string& chatTag) {
  ActiveChat() = chatTag;
  SeamLog::Record("MessengerSystem.SetCurrentActiveChat(" + chatTag + ")");
}

const std::optional<std::string>& MessengerSystem::CurrentActiveChatTag() { return ActiveChat(); }

void MessengerSystem::SetCurrentActiveChatTag(std::optional<std::string> chatTag) { ActiveChat() = std::move(chatTag); }

void MessengerSystem::UpdateChatList(const std::string& chatName, const StoryLine& chatContent) {
  SeamLog::Record("MessengerSystem.UpdateChatList(" + chatName + ", " + chatContent.MemberName + ":" +
                  chatContent.MessageText + ")");
}

}  // namespace game
