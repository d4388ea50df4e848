#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {
class AutoplayPlayer;
}

namespace parlowen::web {

// The browser's back (a phone's back gesture, the back button) is the game's own back: the back
// or close button the player sees on top of the screen. Nothing when none is there (the main
// menu, a chapter being played), and the browser's back then leaves the page.
engine::Node* FindBackControl(const engine::Scene& scene, const game::AutoplayPlayer& reach);

}  // namespace parlowen::web
