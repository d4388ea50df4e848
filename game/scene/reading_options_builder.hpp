#pragma once

namespace engine {
class Node;
struct Rect;
}  // namespace engine

namespace game {

class UiBuilder;

// The options card's "Reading" button at `buttonRect`, and the page of reading settings it
// opens over the card (text speed, auto-advance and its pause, skipping read text, the Back
// button); the page's own back button returns to the card. Build it last on the card.
void BuildReadingOptions(const UiBuilder& ui, engine::Node& card, const engine::Rect& buttonRect);

}  // namespace game
