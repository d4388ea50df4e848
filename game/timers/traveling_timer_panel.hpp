#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.hpp"
#include "game/ui/ui_panel.hpp"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace game {

class TravelingMap;

// The journey on its route map: the covered part and the way ahead, a marker where the
// traveller is, the time left, the finish-now button for journeys over five seconds and,
// once the journey is over, the finish button that takes the story on in person.
class TravelingTimerPanel : public engine::ComponentOf<TravelingTimerPanel, UIPanel> {
 public:
  // Authored: one map template per route (the first is the fallback), where the shown map goes,
  // the two buttons, the title (the journey's, then the arrival's) and the remaining-time label.
  std::vector<TravelingMap*> wholeTravelsList;
  engine::Node* travelingMapRoot = nullptr;
  engine::Node* finishNowButton = nullptr;
  engine::Node* finishButton = nullptr;
  engine::Label* titleText = nullptr;
  engine::Label* remainingTimeText = nullptr;
  std::string travelingTitle = "travelTitle";  // the interface text key of the header

  ~TravelingTimerPanel() override;

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  // After every step of the journey's countdown.
  void UpdateTravelState();
  void FinishNow();
  void Finish();

  TravelingMap* LoadedTraveling() const { return loadedTraveling.Get(); }
  bool IsListening() const { return listenerId != 0; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnDestroy() override;

 private:
  void StartListening();
  void StopListening();
  void ShowRemainingTime();
  // The label says the journey is over instead of the time left.
  void ShowArrived();

  engine::Handle<TravelingMap> loadedTraveling;
  int listenerId = 0;
};

}  // namespace game
