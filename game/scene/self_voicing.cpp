/*
 * Turns story events and on-screen state into speech. Bus records bring log lines, messages,
 * choices, post text and ending text to the handlers, while Update polls the option, the in-person
 * answers and the keyboard's focus. Speech goes out through Say, which stays silent until Update
 * has seen the option on and the voice has started.
 */
#include "game/scene/self_voicing.hpp"

#include "engine/device/platform.hpp"
#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/blog_actions.hpp"
#include "game/core/actions/messenger_actions.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/actions/story_log_actions.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/scene/keyboard_play.hpp"
#include "game/story/story_lines_parser.hpp"
#include "game/story/story_manager.hpp"
#include "game/ui/choice_button.hpp"
#include "game/ui/player_settings.hpp"

namespace game {
namespace {

std::string_view LanguageCode() {
  return LocalizationManager::SelectedLanguage() == LanguageType::Eng ? "en" : "ru";
}

// «name: text»: the name read first, the blank after the colon dropped.
std::string Spoken(const std::string& memberCode, const std::string& text) {
  // Drops one leading blank at most. With a code whose text is "Ann", " Hi" becomes "Ann: Hi";
  // with an empty code it is just "Hi".
  const std::string_view said =
      !text.empty() && text.front() == ' ' ? std::string_view(text).substr(1) : text;
  if (memberCode.empty()) return std::string(said);
  return LocalizationManager::GetTextByCode(memberCode) + ": " + std::string(said);
}

}  // namespace

void SelfVoicing::Awake() {
  subscriptions_.Add<AddLineToLogAction>({this, &SelfVoicing::OnLogLine}, false);
  subscriptions_.Add<PlaceMessageAction>({this, &SelfVoicing::OnMessage}, false);
  subscriptions_.Add<PlaceChoiceAction>({this, &SelfVoicing::OnChoices}, false);
  subscriptions_.Add<PlaceBlogTextContentAction>({this, &SelfVoicing::OnPostText}, false);
  subscriptions_.Add<SendEndingTextAction>({this, &SelfVoicing::OnEndingText}, false);
}

void SelfVoicing::OnDestroy() { subscriptions_.Clear(); }

void SelfVoicing::Say(const std::string& text) {
  if (Speaking() && !text.empty()) engine::Platform::Voice().Say(text, LanguageCode());
}

void SelfVoicing::GoneOn(const std::string& text) {
  // Checked before Stop, so an empty text does not cut off what is being said.
  if (!Speaking() || text.empty()) return;
  engine::Platform::Voice().Stop();
  Say(text);
}

void SelfVoicing::SayAnswers(const std::vector<std::string>& answers) {
  // Numbers start at 1: {"Yes", "No"} is said as "1. Yes", then "2. No".
  for (size_t i = 0; i < answers.size(); ++i) Say(std::to_string(i + 1) + ". " + answers[i]);
}

void SelfVoicing::OnLogLine(AddLineToLogAction& action) {
  if (action.LogLine.LineType != StoryLogLineType::Line) return;
  GoneOn(Spoken(action.LogLine.MessageForm.MemberName, action.LogLine.MessageForm.MessageText));
}

void SelfVoicing::OnMessage(const PlaceMessageAction& action) {
  if (action.CurrentStoryLine)
    Say(Spoken(action.CurrentStoryLine->MemberName, action.CurrentStoryLine->MessageText));
}

void SelfVoicing::OnChoices(const PlaceChoiceAction& action) {
  std::vector<std::string> answers;
  for (const ink::Choice& choice : action.AvailableChoices)
    answers.push_back(StoryLinesParser::ParseChoice(choice.Text).ChoiceText);
  // The same offer made again (the chat may repeat it) is not read twice.
  if (answers == answersSaid_) return;
  // Update compares with the same list, so an offer seen by both routes is read once.
  answersSaid_ = answers;
  SayAnswers(answers);
}

void SelfVoicing::OnPostText(const PlaceBlogTextContentAction& action) { Say(action.TextContent); }

void SelfVoicing::OnEndingText(const SendEndingTextAction& action) { GoneOn(action.ContentText); }

void SelfVoicing::Update() {
  const bool on = PlayerSettings::IsSelfVoicing();
  if (on != on_) {
    on_ = on;
    if (on) {
      // A voice that fails to start is not tried again until the option goes off and on.
      voiced_ = engine::Platform::Voice().Start();
    } else if (voiced_) {
      engine::Platform::Voice().Stop();
      voiced_ = false;
    }
    // Forgetting both lets the answers on screen and the focused button be read as soon as the
    // voice comes on.
    answersSaid_.clear();
    focusSaid_ = {};
  }
  if (!Speaking()) return;
  // The in-person answers, once they are all on the screen.
  if (const StoryManager* story = scene.storyManager.Get();
      story && story->IsMakingChoice() && story->IsAllContentShown()) {
    std::vector<std::string> answers;
    for (const auto& button : story->ChoicesList())
      if (button && button->choiceText) answers.push_back(button->choiceText->Text());
    // An empty list is not remembered, so answers without captions leave the last offer in place.
    if (!answers.empty() && answers != answersSaid_) {
      answersSaid_ = answers;
      SayAnswers(answers);
    }
  }
  engine::Node* focused = keyboard ? keyboard->Focused() : nullptr;
  if (focused != focusSaid_.Get()) {
    // Remembered even when it is null or has no label, so leaving a button and coming back to it
    // reads it again.
    focusSaid_ = focused;
    if (const auto* caption = focused ? focused->GetComponentInChildren<engine::Label>() : nullptr)
      GoneOn(caption->Text());
  }
}

void SelfVoicing::RemapReferences(const engine::CloneMap& map) { keyboard = map.Remap(keyboard); }

}  // namespace game
