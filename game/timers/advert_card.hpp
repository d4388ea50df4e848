#pragma once

#include "engine/scene/component.hpp"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace game {

// The rewarded advert as the player sees it when the advert service has no screen of its own
// (the desktop's stand-in): a card over every screen with the seconds left to the reward and,
// once the advert may be skipped, a button that closes it without the reward. Shown for as long
// as the service says an advert plays; a real network draws its own advert and the card stays
// hidden. The component sits on the card's always-active canvas.
class AdvertCard : public engine::ComponentOf<AdvertCard> {
 public:
  // Authored.
  engine::Node* card = nullptr;
  engine::Label* countdownText = nullptr;
  engine::Node* closeButton = nullptr;

  // The close button: the advert ends now, skipped.
  void Close();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Update() override;

 private:
  int shownSeconds = -1;
};

}  // namespace game
