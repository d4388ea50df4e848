/*
 * Plays story lines as chat messages. The bus handlers start routines that record a line through
 * MessengerSystem::UpdateChatList, show the typing indicator, place the bubble and hand over to
 * ScrollRoutine. Once the layout has settled, that routine can publish the signal for the next
 * line, so the conversation advances by itself. The routines and handlers coordinate through
 * isLoopStarted, isLineAfterChoice, followsNewest and answersGiven. ShowPanel must run before
 * story lines are handled, since it registers the story handlers; leaving messenger mode or
 * destroying the panel drops them.
 */
#include "game/messenger/active_chat_panel.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/messenger_actions.hpp"
#include "game/core/actions/sound_actions.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/types/open_chat_data.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/messenger/chat_data.hpp"
#include "game/messenger/message_choice_panel.hpp"
#include "game/messenger/message_object.hpp"
#include "game/messenger/messenger_system.hpp"
#include "game/story/story_manager.hpp"

namespace game {
namespace {

// The one sender whose messages always bring the view down to them.
constexpr const char* FollowedSender = "Duze";

// False also when the chapter system has no story manager.
bool StoryCanContinue() {
  const StoryManager* driver = ChapterSystem::GetStoryManager();
  return driver && driver->CanContinue();
}

bool InMessengerMode() { return ChapterSystem::CurrentStoryMode() == StoryMode::Messenger; }

// The go-ahead for the story's next line: sent after a bubble has settled, or at once to pass over
// a line that has nothing to show.
void Continue() { PublisherSubscriber::Publish<InputWasReleasedAction>(); }

// Accepts null, so a scene may leave out an optional widget.
void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

std::string_view ToString(MessengerState state) {
  switch (state) {
    case MessengerState::Default:
      return "Default";
    case MessengerState::Choice:
      return "Choice";
    case MessengerState::MessageInput:
      return "MessageInput";
  }
  // Reached only by a value outside the named states.
  return "Unknown";
}

void ActiveChatPanel::Awake() { SetAnswersButton(false); }

// The back button stays hidden until the story leaves messenger mode. The mode handler is tied to
// enabling and disabling, while the story handlers begin with ShowPanel and outlast a mere hiding
// of the panel.
void ActiveChatPanel::OnEnable() {
  SetShown(settings.backButton, false);
  if (settings.messageChoicePanel) settings.messageChoicePanel->GetNode().SetActive(false);
  if (modeHandler.Empty())
    modeHandler.Add<StoryModeChangeAction>({this, &ActiveChatPanel::OnStoryModeChange}, true);
}

// A stopped routine can no longer lower isLoopStarted itself; left raised, it would make
// ResumeStory turn away every later line.
void ActiveChatPanel::OnDisable() {
  modeHandler.Clear();
  // Hiding stops the routines; a line that was being typed is no longer in progress.
  isLoopStarted = false;
}

void ActiveChatPanel::OnDestroy() { UnsubscribeStoryHandlers(); }

void ActiveChatPanel::LateUpdate() { messages.Refresh(); }

void ActiveChatPanel::SubscribeStoryHandlers() {
  // A second show while the handlers are registered must not handle every line twice.
  if (!storyHandlers.Empty()) return;
  storyHandlers.Add<PlaceMessageAction>({this, &ActiveChatPanel::OnPlaceMessage}, true);
  storyHandlers.Add<PlaceChoiceAction>({this, &ActiveChatPanel::OnPlaceChoice}, true);
  storyHandlers.Add<MakeMessageChoiceAction>({this, &ActiveChatPanel::OnMakeMessageChoice}, true);
  storyHandlers.Add<PlaceChatImageAction>({this, &ActiveChatPanel::OnPlaceChatImage}, true);
}

void ActiveChatPanel::UnsubscribeStoryHandlers() { storyHandlers.Clear(); }

// Rebuilds the whole view from the chat's stored entries, then lets the story go on. The name is
// settled first, because the title, the icon and the entries are all looked up from it.
void ActiveChatPanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  SubscribeStoryHandlers();

  // The pointer form of any_cast gives null for other data instead of throwing; the chat
  // MessengerSystem holds as current is then used, or an empty name if there is none.
  const auto* request = std::any_cast<OpenChatData>(&data);
  chatName = request ? request->ChatName : MessengerSystem::CurrentActiveChatTag().value_or("");
  const std::string title = ChatEntries::TitleCode(chatName);
  // A long name (a group chat's, an English one) is cut before the header's menu button.
  if (settings.chatNameText)
    settings.chatNameText->SetTextOnOneLine(LocalizationManager::GetTextByCode(title));
  if (settings.currentMemberIcon) {
    const auto icon = MessengerSystem::GetMemberIconByTag(title);
    // Without an icon both picture and colour are cleared, so the previous contact's icon does not
    // stay in the header.
    settings.currentMemberIcon->SetPicture(icon.value_or(engine::PictureRef{}));
    settings.currentMemberIcon->SetColor(icon ? engine::Color::White() : engine::Color::Clear());
  }

  ClearMessages();
  messages.ShowEnd();
  messages.AssignMovingRepeatsToTheEnd(MessengerSystem::GetChatEntries(chatName));
  // The first opening goes to the bottom whatever followsNewest says. It does not continue the
  // story, which is left to the ResumeStory call further down.
  StartRoutine(ScrollRoutine(this, false, true));

  SetShown(settings.currentMemberOnlineStatus, true);
  SetShown(settings.currentMemberOfflineStatus, false);
  if (settings.currentMemberOnlineStatusText)
    settings.currentMemberOnlineStatusText->SetText(InterfaceTexts::Get("chatOnline"));
  SetShown(settings.memberIsOfflineTextObject, false);
  SetShown(settings.exitChatButtonObject, false);
  SetShown(settings.typingAnimation, false);

  // An empty line has no sender, so ResumeStory only publishes the continue signal, and only in
  // messenger mode with no other line in progress.
  if (StoryCanContinue()) StartRoutine(ResumeStory(this, StoryLine{}));
  engine::Log::Information(fmt::format("ACTIVE CHAT PANEL : MessengerCurrentState: {0}",
                                       ToString(messengerCurrentState)));
}

void ActiveChatPanel::ClearMessages() {
  messages.Clear();
  SetShown(settings.typingAnimation, false);
  if (settings.messageChoicePanel) settings.messageChoicePanel->GetNode().SetActive(false);
}

// Appends the entry to the view alone; callers have already put it into the chat's data.
void ActiveChatPanel::PlaceMessage(const ChatMessage& entry) {
  // Whether the reader is at the newest message, before this one lengthens the chat.
  followsNewest = settings.chatScroll && settings.chatScroll->VerticalNormalizedPosition() <= 0.02f;
  // Dividers are exempt: an equal earlier one keeps its place, where it closes its own stretch of
  // messages.
  if (entry.Line.MemberName != ChatEntries::Divider.MemberName) {
    // A repeated entry (same sender and text, whenever it came) moves to the end instead of
    // appearing twice.
    const auto& entries = messages.Entries();
    const auto repeat = std::find_if(entries.begin(), entries.end(), [&](const ChatMessage& shown) {
      return shown.Line == entry.Line;
    });
    // The distance from the start is the index to remove: a match on the third entry gives 2. The
    // iterator must not be used after this call.
    if (repeat != entries.end()) messages.Remove(static_cast<size_t>(repeat - entries.begin()));
  }
  messages.Append(entry);
}

// A complete line is typed out by ResumeStory, or placed without typing when it follows an answer.
// A line lacking sender or text shows nothing, and the story is asked for the next one.
void ActiveChatPanel::OnPlaceMessage(const PlaceMessageAction& action) {
  const auto& line = action.CurrentStoryLine;
  if (line && !line->MemberName.empty() && !line->MessageText.empty()) {
    if (isLineAfterChoice)
      PlaceMessageAfterChoice(*line);
    else
      StartRoutine(ResumeStory(this, *line));
    return;
  }
  Continue();
}

// The line is taken by value, so it lives in the coroutine's frame; a reference could dangle once
// the routine has waited.
engine::Routine ActiveChatPanel::ResumeStory(ActiveChatPanel* self, StoryLine line) {
  // isLoopStarted keeps a second typing run from starting while one is waiting.
  if (!InMessengerMode() || self->isLoopStarted) co_return;
  if (line.MemberName.empty() && StoryCanContinue()) {
    Continue();
    co_return;
  }
  self->messengerCurrentState = MessengerState::MessageInput;
  self->isLoopStarted = true;
  // Into the chat's data at once: the story is already past this line, and a save made before
  // the typing has begun must not lose it.
  const ChatMessage kept = MessengerSystem::UpdateChatList(self->chatName, line);
  co_await engine::WaitFrame{};
  self->ShowTyping(line.MemberName);
  co_await engine::WaitSeconds{TypingSeconds};
  self->PlaceMessage(kept);
  self->TypingOff();
  // With a bubble in the chat, ScrollRoutine waits three frames before it continues the story, so
  // the flag is down by the time the next line comes.
  self->isLoopStarted = false;
}

// Shows the line without indicator or delay, since it is the reader's own answer.
void ActiveChatPanel::PlaceMessageAfterChoice(const StoryLine& line) {
  if (InMessengerMode()) {
    if (line.MemberName.empty() && StoryCanContinue()) {
      isLineAfterChoice = false;
      Continue();
      return;
    }
    messengerCurrentState = MessengerState::Default;
    PlaceMessage(MessengerSystem::UpdateChatList(chatName, line));
    TypingOff();
  }
  // Lowered outside messenger mode too: the flag is good for one line, and the next one is typed
  // again.
  isLineAfterChoice = false;
}

void ActiveChatPanel::ShowTyping(const std::string& sender) {
  if (settings.typingMessageText)
    settings.typingMessageText->SetText(
        InterfaceTexts::Format("chatTyping", LocalizationManager::GetTextByCode(sender)));
  SetShown(settings.typingAnimation, true);
}

// Besides hiding the indicator, this starts the scroll that ends by continuing the story.
// ClearMessages hides the indicator directly and so leaves the story where it is.
void ActiveChatPanel::TypingOff() {
  SetShown(settings.typingAnimation, false);
  StartRoutine(ScrollRoutine(this, true, false));
}

void ActiveChatPanel::OnPlaceChoice(const PlaceChoiceAction& action) {
  StartRoutine(ChoiceRoutine(this, action.Message, action.AvailableChoices));
}

engine::Routine ActiveChatPanel::ChoiceRoutine(ActiveChatPanel* self,
                                               std::optional<StoryLine> message,
                                               std::vector<ink::Choice> choices) {
  // A line without sender or text is not shown: the choices come at once.
  if (message && (message->MemberName.empty() || message->MessageText.empty())) message.reset();
  // Compared again after the waits: 3 here and 4 there means that OnMakeMessageChoice accepted an
  // answer in between.
  const int answersBefore = self->answersGiven;
  if (message) {
    // Only the text is compared, so a question already standing last is not typed twice. An empty
    // chat gives null, and the question is placed.
    const StoryLine* newest = self->messages.NewestEntry();
    const bool alreadyShown = newest && newest->MessageText == message->MessageText;
    if (!alreadyShown) {
      self->messengerCurrentState = MessengerState::MessageInput;
      self->ShowTyping(message->MemberName);
      const ChatMessage kept = MessengerSystem::UpdateChatList(self->chatName, *message);
      co_await engine::WaitSeconds{TypingSeconds};
      self->PlaceMessage(kept);
      // The scroll started here also continues the story, which can offer the same answers again
      // during the delay below.
      self->TypingOff();
      co_await engine::WaitSeconds{ChoiceDelaySeconds};
      // Answered meanwhile (the story offered the same answers again while this one waited):
      // these answers are spent.
      if (self->answersGiven != answersBefore) co_return;
    }
  }
  // Answers on offer, whether their question was just placed or already stood in the chat (as
  // it does after resuming there).
  self->messengerCurrentState = MessengerState::Choice;
  self->currentChoices = std::move(choices);
  self->SetAnswersButton(true);
}

// Switches the button's interactivity and its node together, so neither is left behind in the
// other state.
void ActiveChatPanel::SetAnswersButton(bool shown) {
  if (settings.openChoicePanelButton) settings.openChoicePanelButton->SetInteractable(shown);
  SetShown(settings.activeOpenChoicePanelButtonObject, shown);
}

void ActiveChatPanel::ShowMessageChoicePanel() {
  if (!settings.messageChoicePanel) return;
  settings.messageChoicePanel->GetNode().SetActive(true);
  // The message answered is the chat's newest, past the divider that closes a block of messages
  // sent before the chat opened (answers offered right after $SetChat$ answer those).
  StoryLine answered;
  const auto& entries = messages.Entries();
  // Searches from the end. If the chat is empty or holds nothing but dividers, answered stays
  // empty and the overlay gets a blank message.
  const auto newest = std::find_if(entries.rbegin(), entries.rend(), [](const ChatMessage& entry) {
    return entry.Line.MemberName != ChatEntries::Divider.MemberName;
  });
  if (newest != entries.rend()) answered = newest->Line;
  settings.messageChoicePanel->SetChoices(answered, currentChoices);
}

void ActiveChatPanel::OnMakeMessageChoice(const MakeMessageChoiceAction& action) {
  // Only an answer on offer reaches the story; a second tap on spent answers goes nowhere.
  const auto offered =
      std::find_if(currentChoices.begin(), currentChoices.end(), [&](const ink::Choice& choice) {
        // Index and text must both match: indices start again with each offer, so index 0 alone
        // would let an old answer pass for a new one.
        return choice.Index == action.Choice.Index && choice.Text == action.Choice.Text;
      });
  if (offered == currentChoices.end()) {
    engine::Log::Warning(
        "ACTIVE CHAT PANEL : an answer that is no longer on offer was tapped; it is ignored");
    return;
  }
  // Emptied before the routine starts, so a second tap finds nothing on offer. This invalidates
  // the iterator found above, which is why the routine gets its choice from the action.
  currentChoices.clear();
  ++answersGiven;
  StartRoutine(AnswerRoutine(this, action.Choice));
}

engine::Routine ActiveChatPanel::AnswerRoutine(ActiveChatPanel* self, ink::Choice choice) {
  self->messengerCurrentState = MessengerState::MessageInput;
  self->SetAnswersButton(false);
  co_await engine::WaitFrame{};
  // Raised before publishing, because the answer's line may arrive while the publish call is still
  // running and must find the flag set.
  self->isLineAfterChoice = true;
  PublisherSubscriber::Publish(MakeChoiceAction{choice});
}

// A picture travels as an ordinary line whose text is the prefix plus the image tag, so storage
// and the repeat check treat it like any message. The scroll does not continue the story.
void ActiveChatPanel::OnPlaceChatImage(const PlaceChatImageAction& action) {
  const StoryLine entry{action.MemberName,
                        std::string(ChatEntries::PicturePrefix) + action.ImageTag};
  PlaceMessage(MessengerSystem::UpdateChatList(chatName, entry));
  StartRoutine(ScrollRoutine(this, false, false));
}

engine::Routine ActiveChatPanel::ScrollRoutine(ActiveChatPanel* self, bool continueStory,
                                               bool isFirstOpen) {
  // Copied before the waits, during which another PlaceMessage may overwrite the member.
  bool snap = self->followsNewest;
  if (MessageObject* newest = self->messages.Newest()) {
    // The bubble may be destroyed during the waits, when the chat is cleared or a repeat is moved;
    // the handle then gives null and the bubble is skipped.
    engine::Handle<MessageObject> kept(newest);
    // Hidden until the layout has been rebuilt on two separate frames, so the reader does not see
    // it at an unsettled size or place.
    newest->HideMessage();
    co_await engine::WaitFrame{};
    if (self->messages.settings.messagesRoot)
      engine::RebuildLayoutImmediate(*self->messages.settings.messagesRoot);
    co_await engine::WaitFrame{};
    if (self->messages.settings.messagesRoot)
      engine::RebuildLayoutImmediate(*self->messages.settings.messagesRoot);
    co_await engine::WaitFrame{};
    if (MessageObject* shown = kept.Get()) {
      shown->ShowMessage();
      if (shown->MemberName() == FollowedSender) snap = true;
    }
  }
  if ((isFirstOpen || snap) && self->settings.chatScroll) {
    // Stopped first, so that movement left over from a drag does not carry the view away from the
    // bottom.
    self->settings.chatScroll->StopMovement();
    self->settings.chatScroll->SetVerticalNormalizedPosition(0.0f);
  }
  // Also reached when the chat has no bubble, in which case nothing was waited for.
  if (continueStory) Continue();
}

// Entering messenger mode only sets the state. Any other mode ends the conversation: the contact
// goes offline, the answers button gives way to the exit, and the back button returns.
void ActiveChatPanel::OnStoryModeChange(const StoryModeChangeAction& action) {
  messengerCurrentState = MessengerState::Default;
  if (action.CurrentStoryMode == StoryMode::Messenger) {
    messengerCurrentState = MessengerState::MessageInput;
    return;
  }
  SetShown(settings.currentMemberOfflineStatus, true);
  SetShown(settings.currentMemberOnlineStatus, false);
  SetAnswersButton(false);
  if (settings.currentMemberOnlineStatusText)
    settings.currentMemberOnlineStatusText->SetText(InterfaceTexts::Get("chatOffline"));
  SetShown(settings.backButton, true);
  SetShown(settings.memberIsOfflineTextObject, true);
  SetShown(settings.exitChatButtonObject, true);
  // Lines of the other mode must not become messages here; ShowPanel registers the handlers again.
  UnsubscribeStoryHandlers();
}

// Removes the shown bubbles only. The entries stay with MessengerSystem, from which ShowPanel
// rebuilds the chat.
void ActiveChatPanel::ExitChat() {
  ClearMessages();
  ClosePanel([] {});
  PublisherSubscriber::Publish<SwitchSoundSourceToGameplayAction>();
}

// A copied panel starts with the source's pointers. Each is mapped to its counterpart in the
// clone, or the copy would drive the source's widgets; a pointer added to Settings needs a line
// here as well.
void ActiveChatPanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  settings.backButton = map.Remap(settings.backButton);
  settings.chatNameText = map.Remap(settings.chatNameText);
  settings.currentMemberIcon = map.Remap(settings.currentMemberIcon);
  settings.currentMemberOnlineStatusText = map.Remap(settings.currentMemberOnlineStatusText);
  settings.currentMemberOnlineStatus = map.Remap(settings.currentMemberOnlineStatus);
  settings.currentMemberOfflineStatus = map.Remap(settings.currentMemberOfflineStatus);
  settings.chatScroll = map.Remap(settings.chatScroll);
  settings.messagesRootVerticalLayout = map.Remap(settings.messagesRootVerticalLayout);
  messages.RemapReferences(map);
  settings.activeOpenChoicePanelButtonObject =
      map.Remap(settings.activeOpenChoicePanelButtonObject);
  settings.openChoicePanelButton = map.Remap(settings.openChoicePanelButton);
  settings.messageChoicePanel = map.Remap(settings.messageChoicePanel);
  settings.memberIsOfflineTextObject = map.Remap(settings.memberIsOfflineTextObject);
  settings.exitChatButtonObject = map.Remap(settings.exitChatButtonObject);
  settings.typingAnimation = map.Remap(settings.typingAnimation);
  settings.typingMessageText = map.Remap(settings.typingMessageText);
}

}  // namespace game
