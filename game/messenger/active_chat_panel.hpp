#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/routines/routine.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/core/types/story_line.hpp"
#include "game/messenger/message_list.hpp"
#include "game/messenger/messenger_state.hpp"
#include "game/ui/ui_panel.hpp"
#include "ink/story.hpp"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class ScrollView;
class VerticalLayout;
}  // namespace engine

namespace game {

class MessageChoicePanel;
struct MakeMessageChoiceAction;
struct PlaceChatImageAction;
struct PlaceChoiceAction;
struct PlaceMessageAction;
struct StoryModeChangeAction;

// The chat that messenger mode plays in. Each story line becomes a message: the sender's typing
// indicator for a second, then the bubble, then (once the layout has settled) the continue
// signal. Choices open an answers overlay; the pick goes to the story and the protagonist's answer
// is shown at once. When the story leaves messenger mode the contact goes offline and the chat
// offers its exit. Every shown line also enters the chat's data in MessengerSystem.
class ActiveChatPanel : public engine::ComponentOf<ActiveChatPanel, UIPanel> {
 public:
  static constexpr float TypingSeconds = 1.0f;
  static constexpr float ChoiceDelaySeconds = 0.25f;

  // What the scene authors; a copy (a template's instance) keeps all of it, and a field
  // added here is copied with the rest. What the object builds while it runs stays outside.
  struct Settings {
    engine::Node* backButton = nullptr;
    engine::Label* chatNameText = nullptr;
    engine::Image* currentMemberIcon = nullptr;
    engine::Label* currentMemberOnlineStatusText = nullptr;
    engine::Node* currentMemberOnlineStatus = nullptr;
    engine::Node* currentMemberOfflineStatus = nullptr;
    engine::ScrollView* chatScroll = nullptr;
    engine::VerticalLayout* messagesRootVerticalLayout = nullptr;
    engine::Node* activeOpenChoicePanelButtonObject = nullptr;
    engine::Button* openChoicePanelButton = nullptr;
    MessageChoicePanel* messageChoicePanel = nullptr;
    engine::Node* memberIsOfflineTextObject = nullptr;
    engine::Node* exitChatButtonObject = nullptr;
    engine::Node* typingAnimation = nullptr;
    engine::Label* typingMessageText = nullptr;
  };
  Settings settings;
  // The three templates and the shown objects; a copy takes the templates alone.
  MessageList messages;

  ActiveChatPanel() = default;
  // The settings and the messages' templates, not the chat shown or its state.
  ActiveChatPanel(const ActiveChatPanel& other)
      : engine::ComponentOf<ActiveChatPanel, UIPanel>(other),
        settings(other.settings),
        messages(other.messages) {}

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  void ShowMessageChoicePanel();
  void ExitChat();

  const std::string& ChatName() const { return chatName; }
  MessengerState State() const { return messengerCurrentState; }
  const std::vector<engine::Handle<MessageObject>>& MessageObjects() const {
    return messages.shown;
  }
  const std::vector<ink::Choice>& CurrentChoices() const { return currentChoices; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void SubscribeStoryHandlers();
  void UnsubscribeStoryHandlers();
  void OnPlaceMessage(const PlaceMessageAction& action);
  void OnPlaceChoice(const PlaceChoiceAction& action);
  void OnMakeMessageChoice(const MakeMessageChoiceAction& action);
  void OnPlaceChatImage(const PlaceChatImageAction& action);
  void OnStoryModeChange(const StoryModeChangeAction& action);

  void PlaceMessage(const ChatMessage& entry);
  void PlaceMessageAfterChoice(const StoryLine& line);
  void ClearMessages();
  void ShowTyping(const std::string& sender);
  void TypingOff();
  void SetAnswersButton(bool shown);

  static engine::Routine ResumeStory(ActiveChatPanel* self, StoryLine line);
  static engine::Routine ChoiceRoutine(ActiveChatPanel* self, std::optional<StoryLine> message,
                                       std::vector<ink::Choice> choices);
  static engine::Routine AnswerRoutine(ActiveChatPanel* self, ink::Choice choice);
  static engine::Routine ScrollRoutine(ActiveChatPanel* self, bool continueStory, bool isFirstOpen);

  std::string chatName;
  MessengerState messengerCurrentState = MessengerState::Default;
  bool isLineAfterChoice = false;
  bool followsNewest = false;
  bool isLoopStarted = false;
  std::vector<ink::Choice> currentChoices;
  // Counts the answers given: an offer whose routine waited past an answer is not made again.
  int answersGiven = 0;
  Subscriptions storyHandlers;  // while a chat is shown
  Subscriptions modeHandler;    // while enabled
};

}  // namespace game
