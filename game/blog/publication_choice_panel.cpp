/*
 * Turns the story's current choices into buttons and sends the picked one back over the publish
 * bus. SetChoices replaces the whole set of buttons on each call, and a pressed button leads to
 * MakeChoice, which changes the question label before it publishes the choice. Label changes pass
 * through SetQuestion, whose flag decides whether the text is also written to the save store for
 * LoadLastQuestion to read back. The buttons are scene nodes; loadedChoices holds plain pointers
 * to them, so it must be emptied whenever they are destroyed.
 */
#include "game/blog/publication_choice_panel.hpp"

#include <algorithm>

#include "engine/save/save_store.hpp"
#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "game/core/actions/blog_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/save_keys.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/story/story_lines_parser.hpp"
#include "game/ui/choice_button.hpp"

namespace game {
namespace {

// The phrases are recognised by the words their author wrote, so the question follows them in
// every language the player reads.
bool OffersToBoostThePost(const ink::Choice& choice) {
  return text::Contains(StoryLinesParser::AuthoredChoiceText(choice.Text), "Продвинуть пост");
}
bool GoesBackToTheQuestion(const ink::Choice& choice) {
  const std::string authored = StoryLinesParser::AuthoredChoiceText(choice.Text);
  return text::Contains(authored, "Назад") || text::Contains(authored, "Пересмотреть публикацию");
}

}  // namespace

void PublicationChoicePanel::Show(bool visible) { GetNode().SetActive(visible); }

std::string PublicationChoicePanel::DefaultQuestion() const {
  return InterfaceTexts::Get(defaultChoicePanelInformationText);
}

void PublicationChoicePanel::SetQuestion(const std::string& text, bool save) {
  if (choicePanelInformationText) choicePanelInformationText->SetText(text);
  // Clearing the post and picking a choice save the question; the boost question, a reset and a
  // reload leave the stored one alone.
  if (save)
    GameServices::Store().Save(SaveKeys::BlogSavePublicationChoicePanelLastQuestionText, text);
}

void PublicationChoicePanel::OnClearBlog() { SetQuestion(DefaultQuestion(), true); }
void PublicationChoicePanel::ResetPanelQuestion() { SetQuestion(DefaultQuestion(), false); }

void PublicationChoicePanel::LoadLastQuestion() {
  SetQuestion(GameServices::Store().Load(SaveKeys::BlogSavePublicationChoicePanelLastQuestionText,
                                         DefaultQuestion()),
              false);
}

void PublicationChoicePanel::DestroyChoices() {
  for (ChoiceButton* button : loadedChoices)
    if (button) button->GetNode().Destroy();
  loadedChoices.clear();
}

void PublicationChoicePanel::SetChoices(const std::vector<ink::Choice>& choices) {
  DestroyChoices();
  // Runs before the early return below, so the question changes even when no button can be built.
  if (std::any_of(choices.begin(), choices.end(), OffersToBoostThePost))
    SetQuestion(InterfaceTexts::Get("blogHowToPublish"), false);
  engine::Scene* scene = GetScene();
  if (!scene || !choiceButtonTemplate || !choiceRoot) return;
  for (const ink::Choice& choice : choices) {
    ChoiceButton& button = scene->Instantiate(*choiceButtonTemplate, choiceRoot);
    const ChoiceForm form = StoryLinesParser::ParseChoice(choice.Text);
    if (form.ChoiceType == ChoiceType::BlogChoice) {
      button.SetButtonColor(premiumChoice, premiumChoiceTextColor);
      if (premiumChoice.Empty() && button.choiceBg) button.choiceBg->SetColor(premiumChoiceColor);
    }
    // The choice is captured by value, because the button can be pressed long after the caller's
    // vector is gone.
    button.LoadChoice(form, [this, choice] { MakeChoice(choice); });
    button.GetNode().SetActive(true);
    loadedChoices.push_back(&button);
    if (layoutRoot) engine::RebuildLayoutImmediate(*layoutRoot);
  }
  if (layoutRoot) engine::RebuildLayoutImmediate(*layoutRoot);
  // The buttons are laid out once more at the end of the frame, and the routine is started only
  // while the panel is active in the hierarchy.
  if (GetNode().ActiveInHierarchy()) StartRoutine(RebuildAtEndOfFrame(this));
}

engine::Routine PublicationChoicePanel::RebuildAtEndOfFrame(PublicationChoicePanel* self) {
  co_await engine::WaitEndOfFrame{};
  if (self->layoutRoot) engine::RebuildLayoutImmediate(*self->layoutRoot);
}

void PublicationChoicePanel::MakeChoice(const ink::Choice& choice) {
  // The question is set before the choice is published, so a handler that asks for another
  // question during delivery is not overwritten here.
  SetQuestion(GoesBackToTheQuestion(choice) ? DefaultQuestion()
                                            : StoryLinesParser::ParseChoice(choice.Text).ChoiceText,
              true);
  PublisherSubscriber::Publish(DoPublicationChoiceAction{choice});
}

void PublicationChoicePanel::RemapReferences(const engine::CloneMap& map) {
  choiceRoot = map.Remap(choiceRoot);
  layoutRoot = map.Remap(layoutRoot);
  choicePanelInformationText = map.Remap(choicePanelInformationText);
  // A clone must not keep the source panel's buttons, or its DestroyChoices would destroy them.
  loadedChoices.clear();
}

}  // namespace game
