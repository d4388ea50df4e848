/*
 * Shows the list of chats and the preview of a single chat, and opens the right panel on a tap.
 * MessengerPanel makes one entry per chat held by MessengerSystem. Tapping an entry publishes a
 * ShowPanelAction that carries the chat's name, and ChatPreviewPanel::ShowPanel reads that name
 * from its data to fill in the title, icon and messages. An entry's unread mark is set from the
 * holder's IsDirty flag when the list is built, so a tap has to deal with both the mark and the
 * flag.
 */
#include "game/messenger/chat_list_panels.hpp"

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/analytics/analytics_system.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/types/open_chat_data.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/messenger/chat_data.hpp"
#include "game/messenger/message_object.hpp"
#include "game/messenger/messenger_system.hpp"

namespace game {
namespace {

void SetIcon(engine::Image* image, const std::string& tag) {
  if (!image) return;
  const auto icon = MessengerSystem::GetMemberIconByTag(tag);
  image->SetPicture(icon.value_or(engine::PictureRef{}));
  // With no icon for the tag the image turns fully transparent, so neither an earlier icon nor a
  // blank white box shows.
  image->SetColor(icon ? engine::Color::White() : engine::Color::Clear());
}

void ShowChatPanel(UIPanelType type, const std::string& chatName, bool startConversation) {
  ShowPanelAction show;
  show.PanelType = type;
  show.Data = OpenChatData{chatName, startConversation};
  PublisherSubscriber::Publish(show);
}

}  // namespace

// Chat entry.

ChatButton::ChatButton(const ChatButton& other)
    : engine::ComponentOf<ChatButton, MarkableObject>(other),
      chatNameText(other.chatNameText),
      lastMessageText(other.lastMessageText),
      currentMemberIcon(other.currentMemberIcon),
      button(other.button) {}

ChatButton::~ChatButton() = default;

void ChatButton::Awake() {
  MarkableObject::Awake();
  // A button assigned beforehand wins; otherwise the one on this entry's own node is used.
  if (!button) button = GetComponent<engine::Button>();
  SetButton(button);  // a tap also puts the mark out
  // The copy constructor leaves tapListener out, so a cloned entry adds its own listener here and
  // removes just that one in OnDestroy.
  if (button) tapListener = button->onClick.AddListener([this] { OnTap(); });
}

void ChatButton::OnDestroy() {
  if (button && tapListener) button->onClick.RemoveListener(tapListener);
  tapListener = 0;
}

// For "mirelaChat.anna.leo" the parts are "mirelaChat", "anna" and "leo". The first contains the
// protagonist's mark and is skipped, and the other two are translated and joined with a comma.
std::string ChatButton::ParticipantsText(const std::string& chatName) {
  std::string joined;
  for (const std::string& part : text::Split(chatName, ".")) {
    if (part.empty() || part.find(ChatEntries::ProtagonistMark) != std::string::npos) continue;
    if (!joined.empty()) joined += ", ";
    joined += LocalizationManager::GetTextByCode(part);
  }
  return joined;
}

// Yields an empty text when there is no message or it is a divider. Just one leading space is cut,
// and the sender's name goes in front of a photo label as well.
std::string ChatButton::LastMessageText(const std::optional<StoryLine>& lastMessage) {
  if (!lastMessage || ChatEntries::IsDivider(*lastMessage)) return "";
  std::string text = lastMessage->MessageText;
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  // A picture reads as a photo rather than as its tag.
  if (text.find(ChatEntries::PicturePrefix) != std::string::npos)
    text = InterfaceTexts::Get("chatPhoto");
  return LocalizationManager::GetTextByCode(lastMessage->MemberName) + ": " + text;
}

void ChatButton::SetChatPage(const std::string& name, const std::optional<StoryLine>& lastMessage) {
  // OnTap uses this name to open the preview and to reach the chat in MessengerSystem, so it must
  // be set before the entry can be tapped.
  chatName = name;
  if (chatNameText) chatNameText->SetTextOnOneLine(ParticipantsText(name));
  SetIcon(currentMemberIcon, ChatEntries::TitleCode(name));
  lastMessageForm = lastMessage;
  if (lastMessageText) lastMessageText->SetTextOnOneLine(LastMessageText(lastMessage));
}

void ChatButton::OnTap() {
  ShowChatPanel(UIPanelType::ChatPreviewPanel, chatName, false);
  SetObjectUnMarked();
  // The next ShowPanel builds new entries from the holders, so clearing the mark on this entry
  // alone would not last.
  MessengerSystem::SetChatNotDirty(chatName);
  PublisherSubscriber::Publish(HideMarkerPathAction{SystemsTag::Chat});
}

// A clone starts with the template's pointers. Without this step it would write its texts and icon
// into the template's own labels and image.
void ChatButton::RemapReferences(const engine::CloneMap& map) {
  MarkableObject::RemapReferences(map);
  chatNameText = map.Remap(chatNameText);
  lastMessageText = map.Remap(lastMessageText);
  currentMemberIcon = map.Remap(currentMemberIcon);
  button = map.Remap(button);
}

// Chat list.

void MessengerPanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  // The list is built anew at each showing; entries left from the last one would otherwise appear
  // twice.
  ClearEntries();
  engine::Scene* scene = GetNode().GetScene();
  if (chatButtonTemplate && chatsRoot && scene) {
    for (const auto& [name, holder] : MessengerSystem::ChatHoldersDictionary()) {
      ChatButton& entry = scene->Instantiate(*chatButtonTemplate, chatsRoot);
      entry.GetNode().SetActive(true);
      entry.SetChatPage(name, holder.GetLastMessageInChat());
      if (holder.IsDirty) entry.SetObjectMarked();
      // The list keeps the chats' order; the screen shows the newest chat on top.
      entry.GetNode().SetAsFirstSibling();
      chatButtonsList.emplace_back(&entry);
    }
  } else {
    engine::Log::Error("MessengerPanel: no chat entry template or chat column");
  }
  // The event goes out even when the list could not be built.
  AnalyticsSystem::SendOpenMessengerPanelEvent();
}

void MessengerPanel::ClearEntries() {
  // An entry's node may already have been destroyed elsewhere, in which case Get returns null and
  // there is nothing left to destroy.
  for (const auto& entry : chatButtonsList)
    if (ChatButton* alive = entry.Get()) alive->GetNode().Destroy();
  chatButtonsList.clear();
}

void MessengerPanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  chatsRoot = map.Remap(chatsRoot);
  chatButtonTemplate = map.Remap(chatButtonTemplate);
  for (auto& entry : chatButtonsList) entry = map.Remap(entry);
}

// Chat preview.

void ChatPreviewPanel::LateUpdate() { messages.Refresh(); }

void ChatPreviewPanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  messages.Clear();
  BottomSnap();
  // The pointer form of any_cast gives null for data of another type instead of throwing, and the
  // panel then opens with an empty chat name.
  const auto* request = std::any_cast<OpenChatData>(&data);
  chatName = request ? request->ChatName : "";
  const std::string title = ChatEntries::TitleCode(chatName);
  if (settings.chatNameText)
    settings.chatNameText->SetTextOnOneLine(LocalizationManager::GetTextByCode(title));
  SetIcon(settings.currentMemberIcon, title);
  messages.ShowEnd();
  // Each entry is compared with the last one kept, by sender and text but not by time. A, A, A
  // shrinks to the first A with its own arrival time, while A, divider, A stays whole. Dividers
  // are exempt, so two in a row both remain.
  std::vector<ChatMessage> entries;
  for (ChatMessage& entry : MessengerSystem::GetChatEntries(chatName)) {
    // Only a repeat that directly follows its twin is skipped.
    if (!entries.empty() && entry.Line.MemberName != ChatEntries::Divider.MemberName &&
        entries.back().Line == entry.Line)
      continue;
    entries.push_back(std::move(entry));
  }
  messages.Assign(std::move(entries));
  engine::Log::Information("CHAT PREVIEW PANEL : To bottom");
  BottomSnap();
  AnalyticsSystem::SendOpenChatPreviewPanelEvent(chatName);
}

void ChatPreviewPanel::BottomSnap() {
  // The routine is started only while the node is active in the hierarchy; otherwise the request
  // is dropped, not postponed.
  if (GetNode().ActiveInHierarchy()) StartRoutine(BottomSnapRoutine(this));
}

// The layout is rebuilt after two frames and the scroll moves one frame later, so that the
// position is applied to the new content height. Position 0 is the bottom.
engine::Routine ChatPreviewPanel::BottomSnapRoutine(ChatPreviewPanel* self) {
  co_await engine::WaitFrame{};
  co_await engine::WaitFrame{};
  if (self->messages.settings.messagesRoot)
    engine::RebuildLayoutImmediate(*self->messages.settings.messagesRoot);
  co_await engine::WaitFrame{};
  if (self->settings.chatScroll) self->settings.chatScroll->SetVerticalNormalizedPosition(0.0f);
}

void ChatPreviewPanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  // The message list holds node pointers of its own, such as messagesRoot, which need remapping
  // along with the settings below.
  messages.RemapReferences(map);
  settings.chatScroll = map.Remap(settings.chatScroll);
  settings.chatNameText = map.Remap(settings.chatNameText);
  settings.currentMemberIcon = map.Remap(settings.currentMemberIcon);
}

// Phone button.

void MessengerButton::ClickOnOpenPanelByTypeButton() {
  // In messenger mode the button skips the chat list and goes straight to the active chat, asking
  // for the conversation to start. In the other modes the base class opens its usual panel.
  if (ChapterSystem::CurrentStoryMode() == StoryMode::Messenger) {
    ShowChatPanel(UIPanelType::ActiveChatPanel,
                  MessengerSystem::CurrentActiveChatTag().value_or(""), true);
    return;
  }
  OpenPanelByTypeButton::ClickOnOpenPanelByTypeButton();
}

}  // namespace game
