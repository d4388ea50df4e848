#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "game/scene/main_scene.hpp"

namespace engine {
class EventSystem;
class Node;
}  // namespace engine

namespace game {

// An automatic player of the main scene: each frame it looks at what is on screen and names
// the control a player would tap next, only when a tap there would reach it. Past the splash
// and the greeting; resume when the menu offers it, otherwise the chapter selection's start
// (the strip rests on the furthest opened chapter); taps the in-person scene on; picks answers
// with the caller's policy; after a chapter, the next one.
class AutoplayPlayer {
 public:
  struct Step {
    engine::Node* tap = nullptr;       // what to tap now (its centre), or nothing
    std::vector<std::string> choices;  // the answers offered, when one was picked
    int chosen = -1;                   // the picked answer's index
    bool campaignOver = false;         // the last chapter is done: nothing more to play
    bool menu = false;                 // a menu, the selection, the greeting or a chapter's end is up
  };

  // `cooldownFrames`: frames to leave the game after each tap before looking again.
  AutoplayPlayer(MainScene scene, const engine::EventSystem& events, int cooldownFrames = 12);

  // `pick` chooses an index among that many answers.
  Step Next(const std::function<int(std::size_t count)>& pick);

  // Whether a tap at the node's centre reaches it.
  bool Reachable(const engine::Node& node) const;

 private:
  bool TapIfReachable(engine::Node* node, Step& step) const;

  MainScene scene_;
  const engine::EventSystem& events_;
  int cooldownFrames_;
  int wait_ = 0;
  bool campaignOverReported_ = false;
};

}  // namespace game
