/*
 * Holds the phone's chats by name, with entries grouped into records by chapter, and tells chat
 * buttons and markers about additions. Initialize loads the picture and icon lists and subscribes
 * the two message handlers; story lines arrive through those handlers or through the story link,
 * and EnsureChatAndRecord picks the chat and record they belong to. New entries are added as
 * dirty, while old ones pass on the flag the chat already has. The state sits in one State object
 * obtained from ProcessState, which the static methods share.
 */
#include "game/messenger/messenger_system.hpp"

#include <fmt/format.h>

#include "engine/assets/resources.hpp"
#include "engine/log/log.hpp"
#include "engine/time/clock.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/messenger_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/process_state.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/save_system.hpp"
#include "game/core/story_links.hpp"
#include "game/core/types/open_chat_data.hpp"
#include "game/messenger/chat_containers.hpp"
#include "game/ui/menu_panels.hpp"

namespace game {
namespace {

struct State {
  bool isInitialized = false;
  ChatImagesContainer chatImagesContainer;
  ChatIconsContainer chatIconsContainer;
  ChatHoldersMap chatHoldersDictionary;
  std::optional<std::string> currentActiveChatTag;
};

State& S() { return ProcessState::Current().Get<State>(); }

// A picture by resource path; a path that names no picture is reported once per lookup.
std::optional<engine::PictureRef> Picture(const std::string& path, const std::string& tag) {
  // An empty path counts as having no picture and is not logged.
  if (path.empty()) return std::nullopt;
  auto picture = engine::Resources::TryLoad<engine::PictureRef>(path);
  if (!picture)
    engine::Log::Error("MessengerSystem: the picture " + path + " of \"" + tag + "\" is missing");
  return picture;
}

// An entry arriving now, stamped with the clock the phone's status bar shows.
ChatMessage ArrivingNow(const StoryLine& line) {
  return ChatMessage{line, GameServices::DeviceClock().Now()};
}

void SaveMessenger(SaveWriter& writer) {
  writer.Save(SaveKeys::MessengerSaveChatsList, MessengerSystem::ChatHoldersDictionary());
  if (const auto& tag = MessengerSystem::CurrentActiveChatTag())
    writer.Save(SaveKeys::MessengerSaveCurrentActiveChatName, *tag);
}

void LoadMessenger(engine::SaveStore& store) {
  MessengerSystem::Initialize();
  if (auto chats = store.LoadJson(SaveKeys::MessengerSaveChatsList))
    MessengerSystem::SetChatHoldersDictionary(ReadChatHoldersMap(*chats));
  if (auto tag = store.LoadJson(SaveKeys::MessengerSaveCurrentActiveChatName)) {
    // Restoring only stores the tag; unlike SetCurrentActiveChat it does not ask for the chat
    // panel to be shown.
    if (tag->is_string())
      MessengerSystem::SetCurrentActiveChatTag(tag->get<std::string>());
    else
      engine::Log::Error("MessengerSystem: the saved active chat " + tag->dump() +
                         " is not a name; it is ignored");
  }
}

}  // namespace

void MessengerSystem::Initialize() {
  State& s = S();
  // Keeps the handlers from being subscribed again by a later call, such as the one in
  // LoadMessenger.
  if (s.isInitialized) return;
  // A container that cannot be loaded becomes an empty one, so lookups by tag find nothing instead
  // of failing.
  s.chatImagesContainer = engine::Resources::Load<ChatImagesContainer>(ChatImagesContainerPath)
                              .value_or(ChatImagesContainer{});
  s.chatIconsContainer = engine::Resources::Load<ChatIconsContainer>(ChatIconsContainerPath)
                             .value_or(ChatIconsContainer{});
  PublisherSubscriber::AddSubscriber<ShowMessagesAction>(&MessengerSystem::OnShowMessages, true);
  PublisherSubscriber::AddSubscriber<AddOldMessagesAction>(&MessengerSystem::OnAddOldMessages,
                                                           true);
  ChapterSystem::SetRemoveMessengerDataAfterChapter(&MessengerSystem::RemoveAllDataAfterChapter);
  // The lambda reads the state when asked, so the answer follows chats added or removed later.
  McPhonePanel::SetHasChats([] { return !S().chatHoldersDictionary.Empty(); });
  s.isInitialized = true;
}

bool MessengerSystem::IsInitialized() { return S().isInitialized; }

void MessengerSystem::InstallStoryLink() {
  // The order counts: the three functions fill the link by position.
  StoryLinks::Installed().Messenger = {&MessengerSystem::SetCurrentActiveChat,
                                       &MessengerSystem::CurrentActiveChatTag,
                                       &MessengerSystem::UpdateChatList};
}

void MessengerSystem::RegisterSaveParticipant() {
  SaveSystem::SetParticipant(SaveSystem::Participant::Messenger, {&SaveMessenger, &LoadMessenger});
}

const ChatHoldersMap& MessengerSystem::ChatHoldersDictionary() { return S().chatHoldersDictionary; }
void MessengerSystem::SetChatHoldersDictionary(ChatHoldersMap chats) {
  S().chatHoldersDictionary = std::move(chats);
}

const std::optional<std::string>& MessengerSystem::CurrentActiveChatTag() {
  return S().currentActiveChatTag;
}
void MessengerSystem::SetCurrentActiveChatTag(std::optional<std::string> chatTag) {
  S().currentActiveChatTag = std::move(chatTag);
}

bool MessengerSystem::IsAnyDirtyChat() {
  for (const auto& [name, holder] : S().chatHoldersDictionary)
    if (holder.IsDirty) return true;
  return false;
}

// Joins the chapter records in list order into a fresh copy, dividers included. Records of 3 and 2
// entries give 5; an unknown chat gives an empty list and is not created.
std::vector<ChatMessage> MessengerSystem::GetChatEntries(const std::string& chatName) {
  std::vector<ChatMessage> messages;
  if (const ChatHolderData* holder = S().chatHoldersDictionary.Find(chatName)) {
    for (const ChatData& data : holder->ChatDataList)
      messages.insert(messages.end(), data.MessagesData.begin(), data.MessagesData.end());
  }
  return messages;
}

std::vector<StoryLine> MessengerSystem::GetChatMessages(const std::string& chatName) {
  std::vector<StoryLine> lines;
  // The lines can be moved out because GetChatEntries returns a temporary copy, not the stored
  // entries.
  for (ChatMessage& message : GetChatEntries(chatName)) lines.push_back(std::move(message.Line));
  return lines;
}

void MessengerSystem::SetChatNotDirty(const std::string& chatName) {
  if (ChatHolderData* holder = S().chatHoldersDictionary.Find(chatName)) holder->IsDirty = false;
}

// Creates both the chat and its record for the current chapter on demand. With records for
// chapters 1 and 2 while chapter 3 runs, an empty record for 3 is appended; a second call finds it
// and adds none.
ChatHolderData& MessengerSystem::EnsureChatAndRecord(const std::string& chatName) {
  ChatHolderData& holder = S().chatHoldersDictionary.GetOrAdd(chatName);
  const int chapter = ChapterSystem::CurrentChapterIndex();
  const bool hasRecord =
      std::any_of(holder.ChatDataList.begin(), holder.ChatDataList.end(),
                  [chapter](const ChatData& data) { return data.ChapterIndex == chapter; });
  if (!hasRecord) holder.ChatDataList.push_back(ChatData{chapter, {}});
  return holder;
}

void MessengerSystem::AddIncomingEntry(const std::string& chatName, const StoryLine& entry) {
  // The entry is stored before anything is published, so a subscriber that reads the chat in
  // response already finds it.
  EnsureChatAndRecord(chatName).AddMessage(ArrivingNow(entry), true);
  engine::Log::Information(
      fmt::format("AddMessage: Chat Name: {0}; IsDirty: {1}", chatName, "True"));
  PublisherSubscriber::Publish(UpdateChatButtonAction{chatName, entry});
  PublisherSubscriber::Publish(ShowMarkerPathAction{SystemsTag::Chat});
}

void MessengerSystem::AddOldEntry(const std::string& chatName, const ChatMessage& entry) {
  ChatHolderData& holder = EnsureChatAndRecord(chatName);
  // Passing the holder's own flag keeps an unread chat unread and a read one read.
  holder.AddMessage(entry, holder.IsDirty);
  PublisherSubscriber::Publish(UpdateChatButtonAction{chatName, std::nullopt});
}

// A batch ends with a divider, added the same way as the lines: two lines make three entries and
// three pairs of actions, the last carrying the divider.
void MessengerSystem::OnShowMessages(const ShowMessagesAction& action) {
  const SendStoryLineForm& form = action.MessageForm;
  for (const StoryLine& line : form.StoryLines) AddIncomingEntry(form.ChatName, line);
  AddIncomingEntry(form.ChatName, ChatEntries::Divider);
}

void MessengerSystem::OnAddOldMessages(const AddOldMessagesAction& action) {
  const SendStoryLineForm& form = action.OldMessagesTorAdd;
  // Old entries carry no arrival time, which makes their bubbles hide the time label.
  for (const StoryLine& line : form.StoryLines) AddOldEntry(form.ChatName, {line, std::nullopt});
  AddOldEntry(form.ChatName, {ChatEntries::Divider, std::nullopt});
}

// Returns the entry with the same time stamp that was stored, so the caller need not read the
// clock again.
ChatMessage MessengerSystem::UpdateChatList(const std::string& chatName,
                                            const StoryLine& chatContent) {
  ChatMessage entry = ArrivingNow(chatContent);
  AddOldEntry(chatName, entry);
  return entry;
}

void MessengerSystem::SetCurrentActiveChat(const std::string& chatTag) {
  // Set before publishing, so whoever handles the action can already read the new tag.
  S().currentActiveChatTag = chatTag;
  ShowPanelAction show;
  show.PanelType = UIPanelType::ActiveChatPanel;
  show.Data = OpenChatData{chatTag, true};
  PublisherSubscriber::Publish(show);
}

void MessengerSystem::RemoveAllDataAfterChapter(int chapterIndex) {
  ChatHoldersMap& chats = S().chatHoldersDictionary;
  // Index 0 wipes everything, records of chapter 0 included; other values only drop records past
  // the index.
  if (chapterIndex == 0) {
    chats.Clear();
    return;
  }
  for (const auto& [name, holder] : chats) {
    engine::Log::Information(
        fmt::format("ClearChatDataAfterChapter(): chat: {0}; chatDataCount: {1}", name,
                    holder.ChatDataList.size()));
    for (const ChatData& data : holder.ChatDataList)
      engine::Log::Information(fmt::format("chatDataChapterIndex: {0}", data.ChapterIndex));
  }
  for (auto& [name, holder] : chats) holder.RemoveAllChatDataWithGreaterChapterIndex(chapterIndex);
  // A chat left without records is removed too, in a separate pass because erasing inside the loop
  // above could disturb its iteration.
  chats.RemoveIf([](const ChatHolderData& holder) { return holder.ChatDataList.empty(); });
}

std::optional<engine::PictureRef> MessengerSystem::GetChatImageByTag(
    const std::string& chatImageTag) {
  // The first preset with the tag decides: if its picture fails to load, later presets are not
  // tried.
  for (const ChatImagePreset& preset : S().chatImagesContainer.chatImagePresetsList)
    if (preset.chatImageTag == chatImageTag) return Picture(preset.chatImage, chatImageTag);
  return std::nullopt;
}

std::optional<engine::PictureRef> MessengerSystem::GetMemberIconByTag(
    const std::string& memberIconTag) {
  for (const ChatIconContainer& icon : S().chatIconsContainer.chatIconContainers)
    if (icon.memberIconTag == memberIconTag) return Picture(icon.memberIconSprite, memberIconTag);
  return std::nullopt;
}

void MessengerSystem::ResetForTests() { S() = State{}; }

}  // namespace game
