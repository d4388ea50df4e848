#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/types/story_line.hpp"

namespace game {

// Entries the chats give a meaning of their own.
namespace ChatEntries {
// Closes every batch and every stretch of messenger mode; drawn as a separator.
inline const StoryLine Divider{"_", "_"};
// A picture entry's text: this prefix, then the picture's tag.
inline constexpr const char* PicturePrefix = "P_";
// The protagonist's member codes contain this; every other sender is a contact.
inline constexpr const char* ProtagonistMark = "mirela";
// A chat name is this prefix followed by the other participants' member codes joined by ".".
inline constexpr const char* ChatNamePrefix = "mirelaChat.";

bool IsDivider(const StoryLine& entry);
bool IsFromProtagonist(const StoryLine& entry);
// The chat name without its prefix: the chat's title code and icon tag.
std::string TitleCode(const std::string& chatName);
}  // namespace ChatEntries

// One entry of a chat and the time it came in: the device clock as the phone's status bar reads
// it (local seconds since 0001-01-01). History that the story puts in as already read has no
// time (it happened before the story), nor have the entries of a chat saved before times were
// kept; they show no stamp.
struct ChatMessage {
  StoryLine Line;
  std::optional<double> ArrivedAt;

  bool operator==(const ChatMessage&) const = default;
};

// One chapter's part of a chat.
struct ChatData {
  int ChapterIndex = 0;
  std::vector<ChatMessage> MessagesData;

  // The entry second from the end (the last one of a finished batch or stretch is the
  // divider); none while the record holds fewer than two entries.
  std::optional<StoryLine> LastMessage() const;

  bool operator==(const ChatData&) const = default;
};

// One chat: its chapter records, oldest first, and whether it has unread messages.
struct ChatHolderData {
  std::vector<ChatData> ChatDataList;
  bool IsDirty = false;

  // The last message of the newest record; none without records.
  std::optional<StoryLine> GetLastMessageInChat() const;
  // Appends to the newest record (which must exist) and sets the unread flag to `setDirty`.
  void AddMessage(const ChatMessage& messageToAdd, bool setDirty);
  // Removes every record of `chapterIndex` and of the later chapters.
  void RemoveAllChatDataWithGreaterChapterIndex(int chapterIndex);

  bool operator==(const ChatHolderData&) const = default;
};

// The chats by name, in the order they were added (the chat list shows them in that order).
class ChatHoldersMap {
 public:
  using Entry = std::pair<std::string, ChatHolderData>;

  ChatHolderData* Find(const std::string& chatName);
  const ChatHolderData* Find(const std::string& chatName) const;
  // The chat of that name, appended empty when it is missing.
  ChatHolderData& GetOrAdd(const std::string& chatName);
  void Clear() { entries.clear(); }
  // Removes every chat for which `predicate(holder)` holds.
  template <class Predicate>
  void RemoveIf(Predicate predicate) {
    std::erase_if(entries, [&](const Entry& entry) { return predicate(entry.second); });
  }

  bool Empty() const { return entries.empty(); }
  size_t Size() const { return entries.size(); }
  std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries.end(); }
  std::vector<Entry>::iterator begin() { return entries.begin(); }
  std::vector<Entry>::iterator end() { return entries.end(); }

  bool operator==(const ChatHoldersMap&) const = default;

 private:
  std::vector<Entry> entries;
};

// Saved form: an entry is {"MemberName", "MessageText"} and, when it has a time, "ArrivedAt"
// (an entry whose time is missing or not a plausible clock reading loads without one), a
// ChatData {"ChapterIndex",
// "MessagesData"}, a ChatHolderData {"ChatDataList", "IsDirty"}; the map is a list of
// {"ChatName", "ChatHolderData"} pairs so that the chats keep their order. A map saved as a
// JSON object (name → holder) reads too, in the object's order.
void to_json(nlohmann::json& json, const ChatData& data);
void from_json(const nlohmann::json& json, ChatData& data);
void to_json(nlohmann::json& json, const ChatHolderData& holder);
void from_json(const nlohmann::json& json, ChatHolderData& holder);
void to_json(nlohmann::json& json, const ChatHoldersMap& map);
// Chats whose record is damaged are left out, each with one error line; the others load.
ChatHoldersMap ReadChatHoldersMap(const nlohmann::json& json);

}  // namespace game
