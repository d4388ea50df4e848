#pragma once

#include "engine/scene/component.hpp"

namespace engine {
class Node;
}

namespace game {

class UIPanelSystem;

// The Escape key, which is also the phone's back gesture. It closes the panel on top; with none
// open it opens the menu while playing, goes back to the main menu from the chapters and from
// the end of a chapter or an ending, and on the main menu asks whether to quit. The game quits only
// on "yes", and then leaves as closing the window does (the frame loop's owner saves).
class BackKey : public engine::ComponentOf<BackKey> {
 public:
  UIPanelSystem* panelSystem = nullptr;
  // The question "quit the game?", hidden until asked.
  engine::Node* quitQuestion = nullptr;

  void OnBack();
  void ConfirmQuit();
  void CancelQuit();
  bool IsAskingToQuit() const;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Update() override;
};

}  // namespace game
