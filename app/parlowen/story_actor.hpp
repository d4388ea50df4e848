#pragma once

#include "app/parlowen/session.hpp"
#include "game/scene/autoplay_player.hpp"

namespace parlowen {

// The scene's own automatic player walks the menus and plays the chapters: it names the tap,
// the actor delivers it and keeps the run's books (answers taken, waits moving on, the end).
class StoryActor : public AutoplayActor {
 public:
  StoryActor(const game::MainScene& scene, engine::sdl::Frontend& frontend, AutoplayTracker& tracker);

  void Act(engine::sdl::Frontend& frontend, ChoicePolicy& policy, Transcript& transcript) override;

  // A journey, a generic timer or a queued post counting down on the screen (not once it is over).
  bool WaitShown() const { return waitShown_; }

 private:
  game::AutoplayPlayer player_;
  AutoplayTracker& tracker_;
  bool waitShown_ = false;
};

}  // namespace parlowen
