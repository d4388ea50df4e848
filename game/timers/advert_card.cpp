/*
 * Polls the advertising manager on every Update and shows, fills or hides the card to match. Close
 * only tells the manager; the card goes away at the next Update that finds no advert playing.
 */
#include "game/timers/advert_card.hpp"

#include <cmath>
#include <string>

#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "game/ads/advertising_manager.hpp"
#include "game/localization/interface_texts.hpp"

namespace game {
namespace {

void Show(engine::Node* node, bool shown) {
  // SetActive is called only on a real change, as Update asks every time.
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

}  // namespace

void AdvertCard::Update() {
  const auto playing = AdvertisingManager::PlayingAdvert();
  Show(card, playing.has_value());
  if (!playing) {
    // Forgets the last number, so the next advert writes its countdown even if it starts at the
    // same second.
    shownSeconds = -1;
    return;
  }
  // Whole seconds, counted up: "1" until the very end.
  const int seconds = static_cast<int>(std::ceil(playing->secondsLeft));
  if (countdownText && seconds != shownSeconds) {
    countdownText->SetText(InterfaceTexts::Format("advertCountdown", std::to_string(seconds)));
    shownSeconds = seconds;
  }
  Show(closeButton, playing->closable);
}

void AdvertCard::Close() { AdvertisingManager::CloseAdvert(); }

void AdvertCard::RemapReferences(const engine::CloneMap& map) {
  card = map.Remap(card);
  countdownText = map.Remap(countdownText);
  closeButton = map.Remap(closeButton);
}

}  // namespace game
