#pragma once

#include <functional>
#include <optional>

#include "app/parlowen/session.hpp"
#include "game/scene/autoplay_player.hpp"

namespace parlowen {

// The scene's own automatic player walks the menus and plays the chapters: it names the tap,
// the actor delivers it and keeps the run's books (answers taken, waits moving on, the end).
// The answers come from the run's policy, or from a person when `ask` is given.
class StoryActor : public AutoplayActor {
 public:
  // Which of `count` answers the person takes; nothing when they left.
  using Ask = std::function<std::optional<int>(size_t count)>;

  StoryActor(const game::MainScene& scene, engine::sdl::Frontend& frontend,
             AutoplayTracker& tracker, Ask ask = {});

  void Act(engine::sdl::Frontend& frontend, ChoicePolicy& policy, Transcript& transcript) override;
  bool WaitShown() const override { return waitShown_; }

 private:
  game::AutoplayPlayer player_;
  AutoplayTracker& tracker_;
  Ask ask_;
  bool waitShown_ = false;
};

}  // namespace parlowen
