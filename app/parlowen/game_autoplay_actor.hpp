#pragma once

#include "app/parlowen/session.hpp"

namespace parlowen {

// The automatic player of the game's screens: when answer buttons are up (in person or in the
// open chat) it picks one with the policy and taps it; in the chat it opens the answers when
// they are offered and leaves when the chat offers its exit; otherwise it taps the in-person
// scene to move the story on. It acts like
// a player, through taps that the hit test delivers, and waits a moment between taps so that
// fades and typing finish.
class GameAutoplayActor : public AutoplayActor {
 public:
  void Act(engine::sdl::Frontend& frontend, ChoicePolicy& policy, Transcript& transcript) override;

 private:
  int cooldown_ = 0;
};

}  // namespace parlowen
