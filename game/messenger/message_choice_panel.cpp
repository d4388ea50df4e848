/*
 * Fills the answers overlay: a header with the sender, icon and text of the message being
 * answered, then one button for each choice. SetChoices replaces the previous set of buttons, and
 * the listener it gives each new button publishes the tapped choice before hiding the overlay.
 * Layout is rebuilt in two stages, the column during filling and the outer group at the end of the
 * frame.
 */
#include "game/messenger/message_choice_panel.hpp"

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_group.hpp"
#include "game/core/actions/messenger_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/messenger/chat_data.hpp"
#include "game/messenger/messenger_system.hpp"

namespace game {

void MessageChoicePanel::SetChoices(const StoryLine& previousMessage,
                                    const std::vector<ink::Choice>& choices) {
  // A button may already be gone along with its node; its handle then gives null and is merely
  // dropped from the list.
  for (const auto& button : choiceButtonsList)
    if (engine::Button* alive = button.Get()) alive->GetNode().Destroy();
  choiceButtonsList.clear();

  const bool anonymous = previousMessage.MemberName.empty();
  // With nothing to answer, the header names the one who answers.
  const std::string iconTag = anonymous ? ChatEntries::ProtagonistMark : previousMessage.MemberName;
  if (nameText) nameText->SetText(LocalizationManager::GetTextByCode(iconTag));
  if (currentMemberIcon) {
    const auto icon = MessengerSystem::GetMemberIconByTag(iconTag);
    currentMemberIcon->SetPicture(icon.value_or(engine::PictureRef{}));
    // A sender without an icon gets an empty picture, so the image is made transparent instead of
    // drawing a blank shape.
    currentMemberIcon->SetColor(icon ? engine::Color::White() : engine::Color::Clear());
  }
  if (previousMessageText) {
    std::string text = previousMessage.MessageText;
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    previousMessageText->SetText(std::move(text));
  }

  engine::Scene* scene = GetNode().GetScene();
  // The header is already filled at this point; only the buttons depend on these three.
  if (!answerButtonTemplate || !choicesRoot || !scene) return;
  for (const ink::Choice& choice : choices) {
    engine::Button& button = scene->Instantiate(*answerButtonTemplate, choicesRoot);
    button.GetNode().SetActive(true);
    if (engine::Node* caption = button.GetNode().Find("Caption"))
      if (auto* label = caption->GetComponent<engine::Label>())
        label->SetText(LocalizationManager::GetTextByCode(choice.Text));
    // The choice is captured by value since the loop's reference points into the caller's vector,
    // which need not live until the tap.
    button.onClick.AddListener([this, choice] {
      PublisherSubscriber::Publish(MakeMessageChoiceAction{choice});
      GetNode().SetActive(false);
    });
    choiceButtonsList.emplace_back(&button);
    engine::RebuildLayoutImmediate(*choicesRoot);
  }
  if (GetNode().ActiveInHierarchy()) StartRoutine(RebuildAtEndOfFrame(this));
}

engine::Routine MessageChoicePanel::RebuildAtEndOfFrame(MessageChoicePanel* self) {
  co_await engine::WaitEndOfFrame{};
  if (self->mainVerticalLayoutGroup)
    engine::RebuildLayoutImmediate(self->mainVerticalLayoutGroup->GetNode());
}

void MessageChoicePanel::RemapReferences(const engine::CloneMap& map) {
  choicesRoot = map.Remap(choicesRoot);
  answerButtonTemplate = map.Remap(answerButtonTemplate);
  nameText = map.Remap(nameText);
  previousMessageText = map.Remap(previousMessageText);
  mainVerticalLayoutGroup = map.Remap(mainVerticalLayoutGroup);
  currentMemberIcon = map.Remap(currentMemberIcon);
  for (auto& button : choiceButtonsList) button = map.Remap(button);
}

}  // namespace game
