#pragma once

#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class AdvertCard;
class GenericTimerPanel;
class TravelingTimerPanel;
class UiBuilder;
struct TravelingMapRecord;

// The two timer panels, each as a hidden full-screen node under `parent` (the UI root), in the
// theme. The travel panel gets one map template per route of `maps` (by default those of
// "Travel Maps/Travel Maps Container").
TravelingTimerPanel& BuildTravelingTimerPanel(engine::Node& parent, const UiBuilder& ui,
                                              const std::vector<TravelingMapRecord>& maps);
TravelingTimerPanel& BuildTravelingTimerPanel(engine::Node& parent, const UiBuilder& ui);
GenericTimerPanel& BuildGenericTimerPanel(engine::Node& parent, const UiBuilder& ui);
// The card a stand-in advert is shown on: a canvas of its own ("Advert Canvas"), drawn over
// every other one and taking every tap while the card shows.
AdvertCard& BuildAdvertCard(engine::Scene& scene, const UiBuilder& ui);

// Fills the main scene's slots (call from RegisterSceneSlots, before the scene is built):
//   panels   TravelTimerPanel, GenericTimerPanel;
//   managers "Push Notification System", "Advertising Manager Behaviour" (with the advert card).
// Also plugs the journeys and the generic timer into the game-state save. Repeated calls
// change nothing.
void RegisterTimerSceneSlots();

}  // namespace game
