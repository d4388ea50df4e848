#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace game {

class StoryManager;
class StoryRollback;
class UIPanelSystem;
class UiBuilder;

// The in-person scene's reading controls on the HUD, between the phone and the menu: the mark
// of lines going on by themselves (a tap on it pauses or resumes them) and, below it, "Skip".
void BuildReadingMarks(const UiBuilder& ui, engine::Node& hud);
// Points them and the story driver at each other.
void WireReadingMarks(engine::Node& hud, StoryManager& driver);
// The keeper of the last choice points under `managers`, and its "Back" button above every
// panel of `uiRoot` (built after them).
StoryRollback& BuildStoryRollback(const UiBuilder& ui, engine::Node& managers, engine::Node& uiRoot,
                                  const UIPanelSystem& panels, StoryManager& driver);

}  // namespace game
