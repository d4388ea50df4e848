/*
 * Keeps the history of each chat and turns it into JSON and back. A chat is a list of chapter
 * records, and both the last-message lookup and new messages go to the record at the back. Saving
 * descends from the map through holders and records to single messages. Loading takes the same
 * path, and a message or list of the wrong type throws up to ReadChatHoldersMap, which drops that
 * one chat and carries on with the next.
 */
#include "game/messenger/chat_data.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log/log.hpp"
#include "engine/save/checked_number.hpp"
#include "game/core/save_keys.hpp"

namespace game {

bool ChatEntries::IsDivider(const StoryLine& entry) {
  return entry.MemberName == Divider.MemberName && entry.MessageText == Divider.MessageText;
}

bool ChatEntries::IsFromProtagonist(const StoryLine& entry) {
  return entry.MemberName.find(ProtagonistMark) != std::string::npos;
}

std::string ChatEntries::TitleCode(const std::string& chatName) {
  std::string title = chatName;
  const std::string prefix = ChatNamePrefix;
  // The search resumes where the text was cut, so every occurrence goes, not just a leading one:
  // "mirelaChat.anna.leo" becomes "anna.leo". A name without the prefix comes back unchanged.
  for (size_t at = title.find(prefix); at != std::string::npos; at = title.find(prefix, at))
    title.erase(at, prefix.size());
  return title;
}

std::optional<StoryLine> ChatData::LastMessage() const {
  // The size is unsigned, so subtracting 2 from a shorter list would wrap round to a huge index.
  // With A, B and the divider stored, index 1 gives B.
  if (MessagesData.size() < 2) return std::nullopt;
  return MessagesData[MessagesData.size() - 2].Line;
}

std::optional<StoryLine> ChatHolderData::GetLastMessageInChat() const {
  if (ChatDataList.empty()) return std::nullopt;
  return ChatDataList.back().LastMessage();
}

void ChatHolderData::AddMessage(const ChatMessage& messageToAdd, bool setDirty) {
  // Without a record the message is dropped and the unread flag stays as it was, so the chapter's
  // record has to be added first.
  if (ChatDataList.empty()) return;
  ChatDataList.back().MessagesData.push_back(messageToAdd);
  IsDirty = setDirty;
}

void ChatHolderData::RemoveAllChatDataWithGreaterChapterIndex(int chapterIndex) {
  // The given chapter goes too: with records 1, 2 and 3, passing 2 leaves only 1. The chat itself
  // stays in the map even when its list ends up empty.
  std::erase_if(ChatDataList,
                [chapterIndex](const ChatData& data) { return data.ChapterIndex >= chapterIndex; });
}

ChatHolderData* ChatHoldersMap::Find(const std::string& chatName) {
  auto found = std::find_if(entries.begin(), entries.end(),
                            [&](const Entry& entry) { return entry.first == chatName; });
  return found == entries.end() ? nullptr : &found->second;
}

const ChatHolderData* ChatHoldersMap::Find(const std::string& chatName) const {
  // Casting const away is sound because the other overload only searches and changes nothing.
  return const_cast<ChatHoldersMap*>(this)->Find(chatName);
}

ChatHolderData& ChatHoldersMap::GetOrAdd(const std::string& chatName) {
  if (ChatHolderData* found = Find(chatName)) return *found;
  // The reference points into a vector, so adding another chat may move the entries and leave it
  // dangling. Don't hold it across a later GetOrAdd.
  return entries.emplace_back(chatName, ChatHolderData{}).second;
}

namespace {

// Past any clock reading the game can meet (about the year 31,700); a larger saved time is
// damage, and would overflow the stamp's arithmetic.
constexpr double MaxArrivedAt = 1e12;

nlohmann::json MessageJson(const ChatMessage& message) {
  nlohmann::json json{{"MemberName", message.Line.MemberName},
                      {"MessageText", message.Line.MessageText}};
  if (message.ArrivedAt) json["ArrivedAt"] = *message.ArrivedAt;
  return json;
}

// Missing or null fields keep their defaults; a field of another type throws (a damaged record).
template <class T>
void ReadField(const nlohmann::json& json, const char* name, T& field) {
  auto found = json.find(name);
  if (found == json.end() || found->is_null()) return;
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    field = engine::CheckedNumber<T>(*found);
  } else {
    field = found->get<T>();
  }
}

// The get_ref call is there for its type check: it throws unless the value is an object. Without
// it, find on a string or number would simply find nothing and the entry would load as an empty
// message.
ChatMessage ReadMessage(const nlohmann::json& json) {
  (void)json.get_ref<const nlohmann::json::object_t&>();
  ChatMessage message;
  ReadField(json, "MemberName", message.Line.MemberName);
  ReadField(json, "MessageText", message.Line.MessageText);
  // Only the stamp depends on the time: a bad one costs the stamp, never the entry.
  if (auto found = json.find("ArrivedAt"); found != json.end())
    message.ArrivedAt = engine::NumberInRange<double>(*found, 0.0, MaxArrivedAt);
  return message;
}

}  // namespace

void to_json(nlohmann::json& json, const ChatData& data) {
  nlohmann::json messages = nlohmann::json::array();
  for (const ChatMessage& message : data.MessagesData) messages.push_back(MessageJson(message));
  json = nlohmann::json{{"ChapterIndex", data.ChapterIndex}, {"MessagesData", std::move(messages)}};
}

void from_json(const nlohmann::json& json, ChatData& data) {
  (void)json.get_ref<const nlohmann::json::object_t&>();
  // Starting from a fresh record keeps old messages from mixing with the loaded ones when the
  // target was already filled.
  data = ChatData{};
  engine::ReadSavedField(json, "ChapterIndex", data.ChapterIndex, 0,
                         SaveKeys::MaxSavedChapterIndex);
  if (auto found = json.find("MessagesData"); found != json.end() && !found->is_null()) {
    for (const nlohmann::json& line : found->get_ref<const nlohmann::json::array_t&>())
      data.MessagesData.push_back(ReadMessage(line));
  }
}

void to_json(nlohmann::json& json, const ChatHolderData& holder) {
  json = nlohmann::json{{"ChatDataList", holder.ChatDataList}, {"IsDirty", holder.IsDirty}};
}

void from_json(const nlohmann::json& json, ChatHolderData& holder) {
  (void)json.get_ref<const nlohmann::json::object_t&>();
  holder = ChatHolderData{};
  // The vector conversion runs the ChatData reader on each element, so one damaged message
  // discards the whole chat, not just its record.
  ReadField(json, "ChatDataList", holder.ChatDataList);
  ReadField(json, "IsDirty", holder.IsDirty);
}

void to_json(nlohmann::json& json, const ChatHoldersMap& map) {
  json = nlohmann::json::array();
  for (const auto& [name, holder] : map)
    json.push_back(nlohmann::json{{"ChatName", name}, {"ChatHolderData", holder}});
}

ChatHoldersMap ReadChatHoldersMap(const nlohmann::json& json) {
  ChatHoldersMap map;
  const auto add = [&map](const std::string& name, const nlohmann::json& holder) {
    try {
      // The holder is read in full before the map is touched, so a damaged chat leaves no empty
      // entry behind. It also doesn't claim its name: if the first "anna" is damaged and the
      // second is sound, the second is kept.
      ChatHolderData data = holder.get<ChatHolderData>();
      if (map.Find(name)) {
        engine::Log::Error(engine::LogCategory::Save, "MessengerSystem: the saved chats name \"" +
                                                          name + "\" twice; the first one is kept");
        return;
      }
      map.GetOrAdd(name) = std::move(data);
    } catch (const nlohmann::json::exception& error) {
      engine::Log::Error("MessengerSystem: the saved chat \"" + name +
                         "\" is damaged and is left out: " + error.what());
    }
  };
  if (json.is_object()) {
    for (const auto& [name, holder] : json.items()) add(name, holder);
  } else if (json.is_array()) {
    for (const nlohmann::json& entry : json) {
      // For an entry that isn't an object both iterators become end(), and the check below stops
      // at the first one before anything is dereferenced.
      const auto name = entry.is_object() ? entry.find("ChatName") : entry.end();
      const auto holder = entry.is_object() ? entry.find("ChatHolderData") : entry.end();
      if (name == entry.end() || !name->is_string() || holder == entry.end()) {
        engine::Log::Error("MessengerSystem: a saved chat without a name or data is left out: " +
                           entry.dump());
        continue;
      }
      add(name->get<std::string>(), *holder);
    }
  } else {
    engine::Log::Error(
        "MessengerSystem: the saved chats are neither a list nor a map; no chat is loaded");
  }
  return map;
}

}  // namespace game
