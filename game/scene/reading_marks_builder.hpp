#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace game {

class StoryManager;
class UiBuilder;

// The in-person scene's reading controls on the HUD, between the phone and the menu: the mark
// of lines going on by themselves (a tap on it pauses or resumes them).
void BuildReadingMarks(const UiBuilder& ui, engine::Node& hud);
// Points them and the story driver at each other.
void WireReadingMarks(engine::Node& hud, StoryManager& driver);

}  // namespace game
