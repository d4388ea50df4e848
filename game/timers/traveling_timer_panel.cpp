/*
 * Shows the queued journey on a copy of its route map, with buttons to shorten or end it.
 * ShowPanel picks the map and then either shows the arrival at once or listens to the per-frame
 * countdown. From there UpdateTravelState refreshes text and map at each step, until a progress of
 * 1 brings up the finish button. FinishNow only publishes an action that shortens the journey, so
 * the arrival still comes through the countdown. Finish closes the panel and hands over to the
 * story.
 */
#include "game/timers/traveling_timer_panel.hpp"

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/label.hpp"
#include "game/core/actions/sound_actions.hpp"
#include "game/core/actions/timer_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/content_place.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/timers/gps_system.hpp"
#include "game/timers/gps_system_behaviour.hpp"
#include "game/timers/traveling_map.hpp"
#include "game/ui/remaining_time_text.hpp"

namespace game {

// The listener captures `this` and must not outlive the panel. After OnDestroy has run, this
// second call finds the id at 0 and returns.
TravelingTimerPanel::~TravelingTimerPanel() { StopListening(); }

void TravelingTimerPanel::OnDestroy() { StopListening(); }

void TravelingTimerPanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  const std::shared_ptr<TravelData> travel = GpsSystem::CurrentTravelInQueue();
  if (!travel) {
    // Travel mode without a journey (a damaged save): the player can still go on.
    if (finishNowButton) finishNowButton->SetActive(false);
    if (finishButton) finishButton->SetActive(true);
    if (remainingTimeText) remainingTimeText->GetNode().SetActive(false);
    return;
  }

  // A new showing replaces the previous map and listens once.
  if (TravelingMap* previous = loadedTraveling.Get()) previous->GetNode().Destroy();
  // Cleared before the search because a new copy is not certain: with no template or no scene,
  // later steps must find no map to redraw.
  loadedTraveling = nullptr;
  StopListening();

  TravelingMap* chosen = nullptr;
  for (TravelingMap* map : wholeTravelsList) {
    // Null entries are skipped, and of several maps with the same tag the first wins.
    if (map && map->TravelingTag() == travel->TravelTag) {
      chosen = map;
      break;
    }
  }
  // With an empty list `chosen` stays null, and the panel works with its texts and buttons alone.
  if (!chosen && !wholeTravelsList.empty()) {
    chosen = wholeTravelsList.front();
    engine::Log::Error("Travel: there is no route map " + travel->TravelTag +
                       "; the first one is shown" + ContentPlace::Suffix());
  }
  if (chosen && GetScene()) {
    engine::Node& copy = GetScene()->Instantiate(chosen->GetNode(),
                                                 travelingMapRoot ? travelingMapRoot : &GetNode());
    // Activated explicitly, as the copied template may itself be switched off.
    copy.SetActive(true);
    loadedTraveling = copy.GetComponent<TravelingMap>();
    if (TravelingMap* map = loadedTraveling.Get()) map->InitializeTraveling();
  }

  // The comparison is strict: a journey of exactly 5 seconds hides the button, since shortening
  // would gain nothing.
  if (finishNowButton)
    finishNowButton->SetActive(travel->TravelTimeInSeconds >
                               GpsSystemBehaviour::ShortJourneySeconds);
  if (finishButton) finishButton->SetActive(false);
  if (remainingTimeText) remainingTimeText->GetNode().SetActive(true);
  ShowRemainingTime();
  // A journey that is already over gets its arrival here and needs no listener.
  if (GpsSystem::CurrentTravelState() >= 1.0f) {
    if (finishButton) finishButton->SetActive(true);
    ShowArrived();
  } else {
    StartListening();
  }
}

void TravelingTimerPanel::StartListening() {
  if (listenerId != 0) return;
  // Without the per-frame object the id stays 0, so a later call can try again.
  if (GpsSystemBehaviour* behaviour = GpsSystem::Behaviour())
    listenerId = behaviour->UpdateTimerAction().AddListener([this] { UpdateTravelState(); });
}

void TravelingTimerPanel::StopListening() {
  if (listenerId == 0) return;
  // When the per-frame object is gone there is no list to leave; the id is still reset so that
  // listening can start anew.
  if (GpsSystemBehaviour* behaviour = GpsSystem::Behaviour())
    behaviour->UpdateTimerAction().RemoveListener(listenerId);
  listenerId = 0;
}

void TravelingTimerPanel::ShowRemainingTime() {
  // Fetched anew at each call, so the text follows the record that is queued now.
  const std::shared_ptr<TravelData> travel = GpsSystem::CurrentTravelInQueue();
  if (titleText) titleText->SetText(InterfaceTexts::Get(travelingTitle));
  if (remainingTimeText && travel)
    remainingTimeText->SetText(RemainingTimeText(travel->CurrentTravelTime));
}

// The header says so (a journey's title over an arrival read wrong); the countdown is over.
void TravelingTimerPanel::ShowArrived() {
  const std::string arrived = InterfaceTexts::Get("travelArrived");
  if (titleText) {
    titleText->SetText(arrived);
    // Emptied so that no time stands under the arrival title; without a title the arrival takes
    // this field instead.
    if (remainingTimeText) remainingTimeText->SetText("");
  } else if (remainingTimeText) {
    remainingTimeText->SetText(arrived);
  }
}

void TravelingTimerPanel::UpdateTravelState() {
  if (GpsSystem::CurrentTravelState() >= 1.0f) {
    if (finishNowButton) finishNowButton->SetActive(false);
    if (finishButton) finishButton->SetActive(true);
    ShowArrived();
    // The countdown reports once more after the step that reaches 1; by then the panel has left
    // the list.
    StopListening();
  } else {
    ShowRemainingTime();
  }
  // Runs on arrival too, so the last redraw brings the marker to the final waypoint.
  if (TravelingMap* map = loadedTraveling.Get()) map->UpdateTravelingState();
}

void TravelingTimerPanel::FinishNow() {
  PublisherSubscriber::Publish<FinishTravelNowAction>();
  if (finishNowButton) finishNowButton->SetActive(false);
}

void TravelingTimerPanel::Finish() {
  // Only the shown button of a shown panel ends the journey (a stray second tap does nothing).
  if (!IsVisible() || (finishButton && !finishButton->ActiveInHierarchy())) return;
  // Ends the updates first, so no countdown step can change the texts or buttons of a closing
  // panel.
  StopListening();
  // Closed before the story goes on: its next line may open this panel again for a new journey.
  ClosePanel([] {});
  PublisherSubscriber::Publish<SwitchSoundSourceToGameplayAction>();
  GpsSystem::FinishTraveling();
}

void TravelingTimerPanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  // Bound by reference so that the list's own entries are replaced; a copied pointer would leave
  // the clone with the source's maps.
  for (TravelingMap*& travel : wholeTravelsList) travel = map.Remap(travel);
  travelingMapRoot = map.Remap(travelingMapRoot);
  finishNowButton = map.Remap(finishNowButton);
  finishButton = map.Remap(finishButton);
  titleText = map.Remap(titleText);
  remainingTimeText = map.Remap(remainingTimeText);
}

}  // namespace game
