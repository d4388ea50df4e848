#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "game/core/types/story_line.hpp"
#include "game/messenger/message_list.hpp"
#include "game/ui/markable_object.hpp"
#include "game/ui/open_panel_by_type_button.hpp"
#include "game/ui/ui_panel.hpp"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class ScrollView;
}  // namespace engine

namespace game {

// One chat in the chat list: participants, icon, last message and the unread mark (owned by
// MarkableObject). A tap opens the chat's preview and marks the chat as read.
class ChatButton : public engine::ComponentOf<ChatButton, MarkableObject> {
 public:
  engine::Label* chatNameText = nullptr;
  engine::Label* lastMessageText = nullptr;
  engine::Image* currentMemberIcon = nullptr;
  engine::Button* button = nullptr;

  ChatButton() = default;
  ChatButton(const ChatButton& other);
  ~ChatButton() override;

  void SetChatPage(const std::string& chatName, const std::optional<StoryLine>& lastMessage);
  const std::string& ChatName() const { return chatName; }
  void OnTap();

  // The participants' names: the chat name's parts without the protagonist's, translated.
  static std::string ParticipantsText(const std::string& chatName);
  // "Sender : text" of a chat's last message; empty when there is none.
  static std::string LastMessageText(const std::optional<StoryLine>& lastMessage);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string chatName;
  std::optional<StoryLine> lastMessageForm;
  int tapListener = 0;
};

// The chat list outside messenger mode: one entry per chat, in the order the chats came.
class MessengerPanel : public engine::ComponentOf<MessengerPanel, UIPanel> {
 public:
  engine::Node* chatsRoot = nullptr;
  const ChatButton* chatButtonTemplate = nullptr;

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  const std::vector<engine::Handle<ChatButton>>& ChatButtons() const { return chatButtonsList; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnDisable() override { ClearEntries(); }

 private:
  void ClearEntries();
  std::vector<engine::Handle<ChatButton>> chatButtonsList;
};

// A read-only view of one chat's whole history.
class ChatPreviewPanel : public engine::ComponentOf<ChatPreviewPanel, UIPanel> {
 public:
  // What the scene authors; a copy (a template's instance) keeps all of it, and a field
  // added here is copied with the rest. What the object builds while it runs stays outside.
  struct Settings {
    engine::ScrollView* chatScroll = nullptr;
    engine::Label* chatNameText = nullptr;
    engine::Image* currentMemberIcon = nullptr;
  };
  Settings settings;
  // The templates and the shown objects; a copy takes the templates alone.
  MessageList messages;

  ChatPreviewPanel() = default;
  // The settings and the messages' templates, not the chat shown.
  ChatPreviewPanel(const ChatPreviewPanel& other)
      : engine::ComponentOf<ChatPreviewPanel, UIPanel>(other),
        settings(other.settings),
        messages(other.messages) {}

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  const std::string& ChatName() const { return chatName; }
  const std::vector<engine::Handle<MessageObject>>& MessageObjects() const {
    return messages.shown;
  }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void LateUpdate() override;

 private:
  void BottomSnap();
  static engine::Routine BottomSnapRoutine(ChatPreviewPanel* self);
  std::string chatName;
};

// The phone's messenger button: the open chat while the story is in messenger mode, the chat
// list otherwise.
class MessengerButton : public engine::ComponentOf<MessengerButton, OpenPanelByTypeButton> {
 public:
  MessengerButton()
      : engine::ComponentOf<MessengerButton, OpenPanelByTypeButton>(UIPanelType::MessengerPanel) {}
  void ClickOnOpenPanelByTypeButton() override;
};

}  // namespace game
