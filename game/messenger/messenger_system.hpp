#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/picture_ref.hpp"
#include "game/core/types/story_line.hpp"
#include "game/messenger/chat_data.hpp"

namespace game {

struct ShowMessagesAction;
struct AddOldMessagesAction;

// The phone messenger's data: every chat with its per-chapter history, the unread flags and the
// chat that messenger mode plays in. Takes incoming batches (the chat becomes unread), history
// batches and the lines the open chat plays out, drops the chapters that are played again, and
// resolves member icons and chat pictures from the two authored containers. Process-wide; main
// thread only.
class MessengerSystem {
 public:
  static constexpr const char* ChatIconsContainerPath = "ChatImages/ChatIconsContainer";
  static constexpr const char* ChatImagesContainerPath = "ChatImages/ChatImagesContainer";

  // Once per process: loads the two containers, subscribes to the incoming and history batches,
  // and installs the replay trimming and the phone's question whether any chat exists.
  static void Initialize();
  static bool IsInitialized();
  // Makes the save system write and load "MSCL" and "CACN" (loading starts the messenger first).
  // Call before the game starts; repeated calls change nothing.
  static void RegisterSaveParticipant();
  // Fills in the story's link to this system (StoryLinks), before the story runs.
  static void InstallStoryLink();

  static const ChatHoldersMap& ChatHoldersDictionary();
  static void SetChatHoldersDictionary(ChatHoldersMap chats);
  // Null until a chat is opened or a saved name is loaded.
  static const std::optional<std::string>& CurrentActiveChatTag();
  static void SetCurrentActiveChatTag(std::optional<std::string> chatTag);

  static bool IsAnyDirtyChat();
  // All entries of all the chat's records, oldest record first; empty for an unknown chat.
  static std::vector<StoryLine> GetChatMessages(const std::string& chatName);
  // The same entries with the times they came in (what the chat views show).
  static std::vector<ChatMessage> GetChatEntries(const std::string& chatName);
  // Marks the chat as read; an unknown chat is left alone.
  static void SetChatNotDirty(const std::string& chatName);
  // Appends one entry as already read (the open chat's lines, the divider after messenger mode),
  // stamped with the clock's time now; returns the entry as kept.
  static ChatMessage UpdateChatList(const std::string& chatName, const StoryLine& chatContent);
  // Makes the chat active and asks for the open chat panel.
  static void SetCurrentActiveChat(const std::string& chatTag);
  // Drops the records of `chapterIndex` and of every later chapter, and the chats left empty;
  // chapter 0 clears every chat.
  static void RemoveAllDataAfterChapter(int chapterIndex);

  // The first entry whose tag equals `tag` (exact, case-sensitive); none when there is no entry
  // or its picture is missing.
  static std::optional<engine::PictureRef> GetChatImageByTag(const std::string& chatImageTag);
  static std::optional<engine::PictureRef> GetMemberIconByTag(const std::string& memberIconTag);

  // As at process start (test fixtures); the save participant stays registered.
  static void ResetForTests();

 private:
  static void OnShowMessages(const ShowMessagesAction& action);
  static void OnAddOldMessages(const AddOldMessagesAction& action);
  static void AddIncomingEntry(const std::string& chatName, const StoryLine& entry);
  static void AddOldEntry(const std::string& chatName, const ChatMessage& entry);
  // The chat, created when missing, with a record of the current chapter.
  static ChatHolderData& EnsureChatAndRecord(const std::string& chatName);
};

}  // namespace game
