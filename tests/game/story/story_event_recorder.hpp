/*
 * Turns records from the bus into short strings, kept in order of arrival. One macro lists each
 * record type with its handler; the constructor subscribes that whole list and the destructor
 * unsubscribes it, so a recorder sees only what is published during its own life. Each handler
 * appends one string, either "Name(value,value)" or a bare name when there is nothing to add. The
 * functions are defined inline so that several source files can include the header.
 */
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "game/core/actions/all_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/types/open_chat_data.hpp"
#include "game/core/types/show_cutscene_panel_data.hpp"
#include "game/core/types/show_publication_write_data.hpp"

namespace game::testing {

// Subscribes to every record the story publishes and keeps each one as a line of text, so a test
// can compare what happened with a list of expected lines.
class StoryEventRecorder {
 public:
  StoryEventRecorder();
  ~StoryEventRecorder();
  // The bus is given this object's address for each handler, so a copy would receive nothing, and
  // its destructor would remove subscriptions it never made.
  StoryEventRecorder(const StoryEventRecorder&) = delete;
  StoryEventRecorder& operator=(const StoryEventRecorder&) = delete;

  // Refers to the live list, which grows with the next record and is emptied by Clear(); copy it
  // to keep an earlier state.
  const std::vector<std::string>& Events() const { return events; }
  void Clear() { events.clear(); }
  // The records of one kind only (those whose text starts with `prefix`).
  std::vector<std::string> EventsStartingWith(const std::string& prefix) const;

  // Called for InputWasReleasedAction after it is recorded (the open chat continuing, say).
  void (*onInput)(StoryEventRecorder&) = nullptr;

 private:
  // The handlers are private. Their addresses are taken where the subscription macro is expanded,
  // inside the constructor and the destructor, which have access.
  void OnSetBackground(const SetBackgroundAction& a);
  void OnSetCharacter(const SetCharacterAction& a);
  void OnRemoveCharacter(const RemoveCharacterAction& a);
  void OnTargetCharacter(const TargetCharacterAction& a);
  void OnSystemNotification(const ShowSystemNotificationAction& a);
  void OnShowMessages(const ShowMessagesAction& a);
  void OnAddOldMessages(const AddOldMessagesAction& a);
  void OnChatImage(const PlaceChatImageAction& a);
  void OnPlaceMessage(const PlaceMessageAction& a);
  void OnPlaceChoice(const PlaceChoiceAction& a);
  void OnBlogText(const PlaceBlogTextContentAction& a);
  void OnEndingText(const SendEndingTextAction& a);
  void OnShowPanel(const ShowPanelAction& a);
  void OnPlaySound(const PlaySoundAction& a);
  void OnStoryMode(const StoryModeChangeAction& a);
  void OnClearBlog();
  void OnInput();
  void OnCheckTravel();
  void OnCheckGenericTimer();

  std::vector<std::string> events;
};

namespace recorder_detail {

// Gives "member:text", or "none" when the record carries no line. An empty line gives ":" and so
// stays different from an absent one.
inline std::string LineText(const std::optional<StoryLine>& line) {
  return line ? line->MemberName + ":" + line->MessageText : "none";
}

// The caller names T while Method is deduced, which lets handlers with and without a parameter go
// through the same call.
template <class T, class Method>
void Subscribe(StoryEventRecorder* recorder, Method method) {
  PublisherSubscriber::AddSubscriber<T>({recorder, method}, true);
}

// Takes the same object and method as Subscribe(), since that pair is all that tells the bus which
// handler to remove.
template <class T, class Method>
void Unsubscribe(StoryEventRecorder* recorder, Method method) {
  PublisherSubscriber::RemoveSubscriber<T>({recorder, method});
}

}  // namespace recorder_detail

// Puts the chat name first and each line after a "|": chat annaChat with one line by " anna" gives
// "annaChat| anna:Просто". Nothing is trimmed, so a stray blank shows up in the comparison.
inline std::string Describe(const SendStoryLineForm& form) {
  std::string text = form.ChatName;
  for (const StoryLine& line : form.StoryLines)
    text += "|" + line.MemberName + ":" + line.MessageText;
  return text;
}

// The single list of what is recorded. A new record type needs a handler and an entry here, and is
// then both subscribed and unsubscribed. Apply is the macro passed in by the user of the list; the
// last entry has no semicolon because the place of use adds it.
#define STORY_RECORDER_SUBSCRIPTIONS(Apply)                                       \
  Apply(SetBackgroundAction, &StoryEventRecorder::OnSetBackground);               \
  Apply(SetCharacterAction, &StoryEventRecorder::OnSetCharacter);                 \
  Apply(RemoveCharacterAction, &StoryEventRecorder::OnRemoveCharacter);           \
  Apply(TargetCharacterAction, &StoryEventRecorder::OnTargetCharacter);           \
  Apply(ShowSystemNotificationAction, &StoryEventRecorder::OnSystemNotification); \
  Apply(ShowMessagesAction, &StoryEventRecorder::OnShowMessages);                 \
  Apply(AddOldMessagesAction, &StoryEventRecorder::OnAddOldMessages);             \
  Apply(PlaceChatImageAction, &StoryEventRecorder::OnChatImage);                  \
  Apply(PlaceMessageAction, &StoryEventRecorder::OnPlaceMessage);                 \
  Apply(PlaceChoiceAction, &StoryEventRecorder::OnPlaceChoice);                   \
  Apply(PlaceBlogTextContentAction, &StoryEventRecorder::OnBlogText);             \
  Apply(SendEndingTextAction, &StoryEventRecorder::OnEndingText);                 \
  Apply(ShowPanelAction, &StoryEventRecorder::OnShowPanel);                       \
  Apply(PlaySoundAction, &StoryEventRecorder::OnPlaySound);                       \
  Apply(StoryModeChangeAction, &StoryEventRecorder::OnStoryMode);                 \
  Apply(ClearBlogAction, &StoryEventRecorder::OnClearBlog);                       \
  Apply(InputWasReleasedAction, &StoryEventRecorder::OnInput);                    \
  Apply(CheckTravelTimerAction, &StoryEventRecorder::OnCheckTravel);              \
  Apply(CheckGenericTimerAction, &StoryEventRecorder::OnCheckGenericTimer)

// Defines a macro for one entry, runs the list through it and undefines it, so that the name does
// not reach files including this header.
inline StoryEventRecorder::StoryEventRecorder() {
#define STORY_RECORDER_ADD(T, method) recorder_detail::Subscribe<T>(this, method)
  STORY_RECORDER_SUBSCRIPTIONS(STORY_RECORDER_ADD);
#undef STORY_RECORDER_ADD
}

// Runs the same list to take each subscription back; without this the bus would go on calling a
// destroyed recorder.
inline StoryEventRecorder::~StoryEventRecorder() {
#define STORY_RECORDER_REMOVE(T, method) recorder_detail::Unsubscribe<T>(this, method)
  STORY_RECORDER_SUBSCRIPTIONS(STORY_RECORDER_REMOVE);
#undef STORY_RECORDER_REMOVE
}

inline std::vector<std::string> StoryEventRecorder::EventsStartingWith(
    const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& event : events) {
    // With a start position of 0, rfind can match only at the very beginning, so the prefix
    // further inside a string does not count. An empty prefix matches each event.
    if (event.rfind(prefix, 0) == 0) found.push_back(event);
  }
  return found;
}

// Values are written without quotes or escapes here and below: the tag "city, park" gives
// "Background(city, park)", which reads like two values.
inline void StoryEventRecorder::OnSetBackground(const SetBackgroundAction& a) {
  events.push_back("Background(" + a.BackgroundTag + ")");
}
// The values follow the order of the SetCharacter command's parameters, from the character's tag
// to the face.
inline void StoryEventRecorder::OnSetCharacter(const SetCharacterAction& a) {
  events.push_back("Character(" + a.CharacterTag + "," + a.CharacterSlot + "," + a.CharacterFacing +
                   "," + a.CharacterOutfit + "," + a.SilhouetteTag + "," + a.FaceTag + ")");
}
inline void StoryEventRecorder::OnRemoveCharacter(const RemoveCharacterAction& a) {
  events.push_back("RemoveCharacter(" + a.CharacterTag + ")");
}
inline void StoryEventRecorder::OnTargetCharacter(const TargetCharacterAction& a) {
  events.push_back("Target(" + a.TargetCharacterTag + ")");
}
inline void StoryEventRecorder::OnSystemNotification(const ShowSystemNotificationAction& a) {
  events.push_back("SystemNotification(" + a.SystemType + "," + a.SystemNotification + ")");
}
inline void StoryEventRecorder::OnShowMessages(const ShowMessagesAction& a) {
  events.push_back("ShowMessages(" + Describe(a.MessageForm) + ")");
}
inline void StoryEventRecorder::OnAddOldMessages(const AddOldMessagesAction& a) {
  events.push_back("AddOldMessages(" + Describe(a.OldMessagesTorAdd) + ")");
}
inline void StoryEventRecorder::OnChatImage(const PlaceChatImageAction& a) {
  events.push_back("ChatImage(" + a.ChatName + "," + a.MemberName + "," + a.ImageTag + ")");
}
inline void StoryEventRecorder::OnPlaceMessage(const PlaceMessageAction& a) {
  events.push_back("PlaceMessage(" + recorder_detail::LineText(a.CurrentStoryLine) + ")");
}
// Two answers without a message give, for example, "PlaceChoice(none|Yes|No)", with the answers in
// the order of the record.
inline void StoryEventRecorder::OnPlaceChoice(const PlaceChoiceAction& a) {
  std::string text = "PlaceChoice(" + recorder_detail::LineText(a.Message);
  for (const ink::Choice& choice : a.AvailableChoices) text += "|" + choice.Text;
  events.push_back(text + ")");
}
inline void StoryEventRecorder::OnBlogText(const PlaceBlogTextContentAction& a) {
  events.push_back("BlogText(" + a.TextContent + ")");
}
inline void StoryEventRecorder::OnEndingText(const SendEndingTextAction& a) {
  events.push_back("EndingText(" + a.ContentText + ")");
}
inline void StoryEventRecorder::OnShowPanel(const ShowPanelAction& a) {
  // The panel is written as its number, so expected strings depend on the values of the panel
  // enum.
  std::string text = "ShowPanel(" + std::to_string(static_cast<int>(a.PanelType));
  // The pointer form of any_cast gives null for another type or an empty value, so the three kinds
  // are tried in turn. A panel with none of them is recorded by its number alone, as in
  // "ShowPanel(172)".
  if (const auto* cutscene = std::any_cast<ShowCutscenePanelData>(&a.Data)) {
    text += "," + cutscene->CutsceneTag + "," + cutscene->AnimationType;
  } else if (const auto* chat = std::any_cast<OpenChatData>(&a.Data)) {
    // The flag adds a word only when it is set: "ShowPanel(115,chatA,start)" against
    // "ShowPanel(115,chatA)".
    text += "," + chat->ChatName + (chat->StartConversation ? ",start" : "");
  } else if (const auto* write = std::any_cast<ShowPublicationWriteData>(&a.Data)) {
    text += "," + write->PublicationName + (write->LoadPublication ? ",load" : "");
  }
  events.push_back(text + ")");
}
inline void StoryEventRecorder::OnPlaySound(const PlaySoundAction& a) {
  events.push_back("Sound(" + a.FileName + "," + a.LoopType + "," + a.SoundVolume + ")");
}
inline void StoryEventRecorder::OnStoryMode(const StoryModeChangeAction& a) {
  events.push_back("Mode(" + std::string(ToString(a.CurrentStoryMode)) + ")");
}
inline void StoryEventRecorder::OnClearBlog() { events.push_back("ClearBlog"); }
inline void StoryEventRecorder::OnInput() {
  // Recorded before onInput runs, so whatever the callback causes to be published stands after
  // "Continue" in the list.
  events.push_back("Continue");
  if (onInput) onInput(*this);
}
inline void StoryEventRecorder::OnCheckTravel() { events.push_back("CheckTravel"); }
inline void StoryEventRecorder::OnCheckGenericTimer() { events.push_back("CheckGenericTimer"); }

}  // namespace game::testing
