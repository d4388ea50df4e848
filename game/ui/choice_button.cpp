/*
 * Runs one choice button: it takes its text and click action, fades in from transparent and
 * reports when it is shown. SaveColor remembers the colours it finds and hides the button, and
 * ShowChoice fades towards the remembered ones. So SetButtonColor and LoadChoice belong before
 * SaveColor, and SaveColor before ShowChoice.
 */
#include "game/ui/choice_button.hpp"

#include <algorithm>

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"

namespace game {

void ChoiceButton::SetButtonColor(const engine::PictureRef& buttonSprite,
                                  const engine::Color& textColor) {
  if (choiceBg) choiceBg->SetPicture(buttonSprite);
  if (choiceText) choiceText->SetColor(textColor);
}

void ChoiceButton::LoadChoice(const ChoiceForm& choiceContent,
                              std::function<void()> onClickAction) {
  choiceButton = GetComponent<engine::Button>();
  if (choiceText) choiceText->SetText(choiceContent.ChoiceText);
  choiceCallbackAction = onClickAction ? std::move(onClickAction) : [] {};
  choiceType = choiceContent.ChoiceType;
  if (!choiceButton) return;
  if (choiceType == ChoiceType::SimpleChoice) {
    choiceButton->onClick.AddListener([this] {
      PublisherSubscriber::Publish(OnChoiceMadeAction{});
      choiceCallbackAction();
    });
  } else if (IsSpecialChoice(choiceType)) {
    // Special choices drop the earlier listeners and run only the callback; unlike a simple
    // choice, they publish no OnChoiceMadeAction here.
    choiceButton->onClick.RemoveAllListeners();
    choiceButton->onClick.AddListener([this] { ProcessPremiumChoice(); });
    if (choiceBg) choiceBg->SetColor(engine::Color::White());
  }
}

void ChoiceButton::ProcessPremiumChoice() { choiceCallbackAction(); }

void ChoiceButton::SaveColor() {
  if (choiceBg) {
    initChoiceColor = choiceBg->GetColor();
    choiceBg->SetColor(engine::Color::White().WithAlpha(0.0f));
  }
  if (choiceText) {
    initChoiceTextColor = choiceText->GetColor();
    choiceText->SetColor(initChoiceTextColor.WithAlpha(0.0f));
  }
}

void ChoiceButton::ShowChoice(float showTime, std::function<void()> callback) {
  // A fade still running is stopped so that two do not write the same colours; its callback is
  // replaced and will not be called.
  StopRoutine(fade);
  showAnimationCallback = callback ? std::move(callback) : [] {};
  fade = StartRoutine(FadeIn(this, showTime));
}

// With a showTime of 0.5, an elapsed 0.125 seconds give a fraction of 0.25. The loop body runs at
// least once, so a showTime of 0 puts the final colours on in its first pass.
engine::Routine ChoiceButton::FadeIn(ChoiceButton* self, float showTime) {
  const engine::Color start = engine::Color::White().WithAlpha(0.0f);
  float elapsed = 0.0f;
  do {
    elapsed += self->GetNode().GetScene()->GetTime().DeltaTime();
    const float fraction = showTime > 0.0f ? std::clamp(elapsed / showTime, 0.0f, 1.0f) : 1.0f;
    // The last pass lands exactly on the remembered colours.
    const engine::Color background = fraction >= 1.0f
                                         ? self->initChoiceColor
                                         : engine::Lerp(start, self->initChoiceColor, fraction);
    const engine::Color label = fraction >= 1.0f
                                    ? self->initChoiceTextColor
                                    : engine::Lerp(start, self->initChoiceTextColor, fraction);
    if (self->choiceBg) self->choiceBg->SetColor(background);
    if (self->choiceText) self->choiceText->SetColor(label);
    co_await engine::WaitFrame{};
  } while (elapsed < showTime);
  co_await engine::WaitFrame{};
  // Copied before the call, because a callback that calls ShowChoice again replaces the member
  // while it is still running.
  std::function<void()> callback = self->showAnimationCallback;
  callback();
}

void ChoiceButton::RemapReferences(const engine::CloneMap& map) {
  choiceText = map.Remap(choiceText);
  choiceBg = map.Remap(choiceBg);
  choiceButton = map.Remap(choiceButton);
}

}  // namespace game
