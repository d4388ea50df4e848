#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "game/core/types/story_mode.hpp"
#include "game/scene/main_scene.hpp"

namespace engine {
class EventSystem;
class Node;
}  // namespace engine

namespace game {

class UIPanelSystem;

// An automatic player of the main scene: each frame it looks at what is on screen and names
// the control a player would tap next, only when a tap there would reach it. Past the splash
// and the greeting; resume when the menu offers it, otherwise the chapter selection's start
// (the strip rests on the furthest opened chapter); taps the in-person scene on; picks answers
// with the caller's policy in person, in the chat's answers and among the blog's phrases;
// continues a cutscene once its button comes, taps through an ending, takes a finished wait
// on, and after a chapter the next one.
class AutoplayPlayer {
 public:
  struct Step {
    engine::Node* tap = nullptr;             // what to tap now (its centre), or nothing
    std::vector<std::string> choices;        // the answers offered, when one was picked
    int chosen = -1;                         // the picked answer's index
    StoryMode choiceMode = StoryMode::None;  // where the answers were: InPerson, Messenger or Blog
    bool campaignOver = false;  // the last chapter is done (its ending told): nothing more to play
    bool menu = false;          // a menu, the selection, the greeting or a chapter's end is up
    // A real-time wait on the screen moved on (its countdown changed): a journey, a generic
    // timer, a post in the publication queue. Progress, although no line is shown.
    bool waitMoved = false;
    bool waitShown = false;  // one of those waits is on the screen, still counting
    std::string countdown;   // what its countdown reads, as the player sees it
  };

  // Chooses an index among the answers offered (their captions) in that mode; a negative one
  // picks nothing.
  using Pick = std::function<int(StoryMode mode, const std::vector<std::string>& choices)>;

  // `cooldownFrames`: frames to leave the game after each tap before looking again.
  AutoplayPlayer(MainScene scene, const engine::EventSystem& events, int cooldownFrames = 12);

  Step Next(const Pick& pick);

  // Whether a tap at the node's centre reaches it.
  bool Reachable(const engine::Node& node) const;

 private:
  bool TapIfReachable(engine::Node* node, Step& step) const;
  // Picks one of `buttons` (all reachable, else none) with `pick`; `texts` are their captions.
  bool PickAnswer(const std::vector<engine::Node*>& buttons, std::vector<std::string> texts,
                  StoryMode mode, const Pick& pick, Step& step) const;
  bool PlayMenus(const UIPanelSystem& panels, Step& step);
  bool PlayFullScreen(const UIPanelSystem& panels, Step& step);
  bool PlayPhone(const UIPanelSystem& panels, const Pick& pick, Step& step) const;
  void PlayInPerson(const UIPanelSystem& panels, const Pick& pick, Step& step) const;
  void WatchWaits(const UIPanelSystem& panels, Step& step);

  MainScene scene_;
  const engine::EventSystem& events_;
  int cooldownFrames_;
  int wait_ = 0;
  bool campaignOverReported_ = false;
  std::string lastCountdown_;
};

}  // namespace game
