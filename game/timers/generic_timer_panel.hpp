#pragma once

#include <string>

#include "game/ui/ui_panel.hpp"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {

// The story's generic wait: a progress bar, the time left, the skip button that offers a
// rewarded advert for a fifth of the wait (clickable only while an advert is loaded) with its
// explanation panel, and once the wait is over the finish button that takes the story on.
class GenericTimerPanel : public engine::ComponentOf<GenericTimerPanel, UIPanel> {
 public:
  // Authored.
  engine::Label* timerStateText = nullptr;
  engine::Image* genericTimerProgressBar = nullptr;
  engine::Button* skipForRvButton = nullptr;
  engine::Node* finishButton = nullptr;
  engine::Node* watchSkipTimerExplanationPanel = nullptr;
  // What the last advert brought: the time it took off the wait (on the card), or, closed
  // before its end, that it took nothing off (in the explanation, which stays open).
  engine::Label* rewardNoteText = nullptr;
  engine::Label* skippedNoteText = nullptr;
  // The card's title while waiting and once over (interface text keys). While waiting, the
  // reason of the wait when the texts have one for the timer's tag (waitingTitle + "." + tag).
  engine::Label* titleText = nullptr;
  std::string waitingTitle = "timerTitle";
  std::string overTitle = "timerOver";

  ~GenericTimerPanel() override;

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  // After every step of the timer's countdown.
  void UpdateGenericTimerState();
  void OpenSkipExplanation();
  void CloseSkipExplanation();
  void WatchAdvert();
  void OnRewardedComplete(bool success);
  void Finish();

  int SkipTimeExplanationPanelOpenedTimes() const { return skipTimeExplanationPanelOpenedTimes; }
  bool IsListening() const { return listenerId != 0; }
  bool IsWaitingForAdvert() const { return advertListenerId != 0; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void StartListening();
  void StopListening();
  void StopWaitingForAdvert();
  void ShowOver();

  int skipTimeExplanationPanelOpenedTimes = 0;
  bool skipLookSet = false;
  int listenerId = 0;
  int advertListenerId = 0;
};

}  // namespace game
