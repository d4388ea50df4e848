/*
 * Shows the queued wait as a bar and a remaining time, and offers an advert to shorten it.
 * ShowPanel sets the starting look and listens to the countdown, whose steps refresh the bar and
 * text until ShowOver swaps in the finish button. Watching an advert registers a second, one-time
 * listener; a success publishes the skip and notes the time gained. Finish closes the panel and
 * hands the story back through GenericTimerSystem. Widgets are optional, so most uses check for
 * null first.
 */
#include "game/timers/generic_timer_panel.hpp"

#include <algorithm>

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/opacity_group.hpp"
#include "game/ads/advertising_manager.hpp"
#include "game/analytics/analytics_system.hpp"
#include "game/core/actions/timer_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/timers/generic_timer_behaviour.hpp"
#include "game/timers/generic_timer_system.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/remaining_time_text.hpp"

namespace game {
namespace {

// Longest wait that gets no skip button: at exactly 5 seconds it stays hidden, just above that it
// shows.
constexpr float ShortTimerSeconds = 5.0f;

void SetActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

// Takes components such as labels and buttons and switches the node they sit on. A plain Node
// pointer picks the overload above, because a non-template function wins an equal match.
template <class T>
void SetActive(T* component, bool active) {
  if (component) component->GetNode().SetActive(active);
}

}  // namespace

// The listeners capture this, so they must be gone before the panel is. OnDestroy does the same; a
// second pass finds both ids at 0 and does nothing.
GenericTimerPanel::~GenericTimerPanel() {
  StopListening();
  StopWaitingForAdvert();
}

void GenericTimerPanel::OnDestroy() {
  StopListening();
  StopWaitingForAdvert();
}

void GenericTimerPanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  const std::shared_ptr<GenericTimerData> timer = GenericTimerSystem::GenericTimerInQueue();
  if (!timer) {
    // Generic-timer mode without a timer (a damaged save): the player can still go on.
    SetActive(skipForRvButton, false);
    SetActive(timerStateText, false);
    SetActive(finishButton, true);
    return;
  }
  if (genericTimerProgressBar) genericTimerProgressBar->SetFillAmount(0.0f);
  if (titleText) {
    // A timer tagged "sleep" looks for "timerTitle.sleep" and falls back to "timerTitle" when the
    // texts have no such entry.
    const std::string reason = waitingTitle + "." + timer->GenericTimerTag;
    ShowInterfaceText(*titleText, InterfaceTexts::Has(reason) ? reason : waitingTitle);
  }
  // Clears the note left by an advert watched during an earlier wait.
  SetActive(rewardNoteText, false);
  SetActive(skipForRvButton, timer->GenericTimerTimeInSeconds > ShortTimerSeconds);
  SetActive(finishButton, false);
  SetActive(timerStateText, true);
  if (timerStateText) timerStateText->SetText(RemainingTimeText(timer->CurrentGenericTimerTime));
  // A wait can already be over when the panel opens, for instance one restored with no time left,
  // so the finish button must not depend on a further countdown step.
  if (GenericTimerSystem::CurrentGenericTimerState() >= 1.0f) {
    ShowOver();
    StopListening();
  } else {
    if (genericTimerProgressBar)
      genericTimerProgressBar->SetFillAmount(GenericTimerSystem::CurrentGenericTimerState());
    StartListening();
  }
}

void GenericTimerPanel::Update() {
  if (!skipForRvButton) return;
  const bool loaded = AdvertisingManager::IsRewardedAdLoaded();
  // Skips the work while nothing changed. The flag lets the first pass through even when the
  // button already matches, because its opacity has not been set yet.
  if (skipForRvButton->Interactable() == loaded && skipLookSet) return;
  skipForRvButton->SetInteractable(loaded);
  skipLookSet = true;
  // Faded while there is no advert to watch.
  if (auto* group = skipForRvButton->GetNode().GetComponent<engine::OpacityGroup>())
    group->SetAlpha(loaded ? 1.0f : 0.45f);
}

void GenericTimerPanel::StartListening() {
  // An id of 0 means not listening. Showing the panel again during the same wait therefore keeps
  // the one listener.
  if (listenerId != 0) return;
  if (GenericTimerBehaviour* behaviour = GenericTimerSystem::Behaviour())
    listenerId = behaviour->UpdateTimerAction().AddListener([this] { UpdateGenericTimerState(); });
}

void GenericTimerPanel::StopListening() {
  if (listenerId == 0) return;
  // The behaviour may already be gone, for example at shutdown; the id is cleared all the same.
  if (GenericTimerBehaviour* behaviour = GenericTimerSystem::Behaviour())
    behaviour->UpdateTimerAction().RemoveListener(listenerId);
  listenerId = 0;
}

void GenericTimerPanel::ShowOver() {
  SetActive(skipForRvButton, false);
  SetActive(watchSkipTimerExplanationPanel, false);
  SetActive(finishButton, true);
  SetActive(timerStateText, false);
  SetActive(rewardNoteText, false);
  if (titleText) ShowInterfaceText(*titleText, overTitle);
  if (genericTimerProgressBar) genericTimerProgressBar->SetFillAmount(1.0f);
}

void GenericTimerPanel::UpdateGenericTimerState() {
  // Reads the shared progress and the queued record afresh on each step, so a skip shows up here
  // without any extra call.
  const float progress = GenericTimerSystem::CurrentGenericTimerState();
  if (progress >= 1.0f) {
    ShowOver();
    StopListening();
    return;
  }
  if (genericTimerProgressBar) genericTimerProgressBar->SetFillAmount(progress);
  if (const auto timer = GenericTimerSystem::GenericTimerInQueue(); timer && timerStateText)
    timerStateText->SetText(RemainingTimeText(timer->CurrentGenericTimerTime));
}

void GenericTimerPanel::OpenSkipExplanation() {
  SetActive(watchSkipTimerExplanationPanel, true);
  SetActive(skippedNoteText, false);
  ++skipTimeExplanationPanelOpenedTimes;
}

void GenericTimerPanel::CloseSkipExplanation() {
  AnalyticsSystem::SendDisclaimerPanelCloseEvent("generic_timer_skip",
                                                 skipTimeExplanationPanelOpenedTimes, "x");
  SetActive(watchSkipTimerExplanationPanel, false);
}

void GenericTimerPanel::WatchAdvert() {
  // Registers for the result before publishing the request, so that an answer given during the
  // publish is not missed.
  SetActive(skippedNoteText, false);
  // One request at a time: a second tap while the advert is on its way asks for nothing more.
  if (advertListenerId == 0)
    advertListenerId = AdvertisingManager::IsRewardedComplete().AddListener(
        [this](bool success) { OnRewardedComplete(success); });
  PublisherSubscriber::Publish<RewardedAdShownAction>();
}

void GenericTimerPanel::StopWaitingForAdvert() {
  if (advertListenerId == 0) return;
  AdvertisingManager::IsRewardedComplete().RemoveListener(advertListenerId);
  advertListenerId = 0;
}

void GenericTimerPanel::OnRewardedComplete(bool success) {
  // The result is taken once: the listener goes first, and the next advert has to register again
  // through WatchAdvert.
  StopWaitingForAdvert();
  if (!success) {
    if (skippedNoteText) {
      skippedNoteText->SetText(InterfaceTexts::Get("timerAdvertSkipped"));
      SetActive(skippedNoteText, true);
    }
    return;
  }
  const std::shared_ptr<GenericTimerData> timer = GenericTimerSystem::GenericTimerInQueue();
  // Copied as a number because the skip changes this same record in place. With 15 seconds left of
  // 100, the skip leaves -5 and the gain counts as 15 - 0 = 15, not 20.
  const float before = timer ? timer->CurrentGenericTimerTime : 0.0f;
  PublisherSubscriber::Publish<SkipGenericTimerAction>();
  SetActive(watchSkipTimerExplanationPanel, false);
  if (!timer || !rewardNoteText) return;
  // As much as the wait lost, however the skip counts it (not past its end).
  const float gained = before - std::max(0.0f, timer->CurrentGenericTimerTime);
  rewardNoteText->SetText(InterfaceTexts::Format("timerRewardNote", CountdownClockText(gained)));
  SetActive(rewardNoteText, GenericTimerSystem::CurrentGenericTimerState() < 1.0f);
}

void GenericTimerPanel::Finish() {
  // Ignores a call while the panel is hidden or the finish button is not showing, so a running
  // wait cannot be ended early. Without a finish button, visibility alone decides.
  if (!IsVisible() || (finishButton && !finishButton->ActiveInHierarchy())) return;
  StopListening();
  // Closed before the story goes on: its next line may start a new wait on this panel.
  ClosePanel([] {});
  GenericTimerSystem::FinishTimer();
}

// Points a cloned panel at its own widgets. A new widget pointer needs a line here too, or the
// clone would go on using the one it was copied from.
void GenericTimerPanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  timerStateText = map.Remap(timerStateText);
  titleText = map.Remap(titleText);
  genericTimerProgressBar = map.Remap(genericTimerProgressBar);
  skipForRvButton = map.Remap(skipForRvButton);
  finishButton = map.Remap(finishButton);
  watchSkipTimerExplanationPanel = map.Remap(watchSkipTimerExplanationPanel);
  rewardNoteText = map.Remap(rewardNoteText);
  skippedNoteText = map.Remap(skippedNoteText);
}

}  // namespace game
