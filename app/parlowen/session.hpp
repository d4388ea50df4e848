#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/parlowen/autoplay.hpp"
#include "app/parlowen/options.hpp"
#include "app/parlowen/script.hpp"
#include "app/parlowen/transcript.hpp"

namespace engine::sdl {
class Frontend;
}

namespace parlowen {

// What an automatic player does once a frame: look at the screen, tap a line on, pick an
// answer with the policy. The game's scene provides one; without it nothing is tapped.
class AutoplayActor {
 public:
  virtual ~AutoplayActor() = default;
  virtual void Act(engine::sdl::Frontend& frontend, ChoicePolicy& policy,
                   Transcript& transcript) = 0;
  // A real-time wait (a journey, a timer, a queued post) counts down on the screen.
  virtual bool WaitShown() const { return false; }
};

// Runs the frame loop for one invocation of the program: a script, an automatic game, a
// screenshot or a player at the window, and returns the exit code.
class Session {
 public:
  Session(engine::sdl::Frontend& frontend, const Options& options,
          std::unique_ptr<TranscriptWriter> transcript, std::ostream& progress);

  Transcript& GetTranscript() { return transcript_; }
  AutoplayTracker& Tracker() { return tracker_; }
  void SetActor(AutoplayActor* actor) { actor_ = actor; }
  // Scenes without a back-key handler of their own (the gallery, the placeholder) close on Escape.
  void SetQuitOnBack(bool quit) { quitOnBack_ = quit; }
  // For --away-on-wait: whether a real-time wait is on the screen, and how long it said it lasts
  // once the game went to the background (nothing: not said, stay away a few minutes and look
  // again).
  struct WaitProbe {
    std::function<bool()> Shown;
    std::function<std::optional<double>()> NotifiedSeconds;
  };
  void SetWaitProbe(WaitProbe probe) { waitProbe_ = std::move(probe); }
  // Called before every frame (the content watch of --watch).
  void SetEachFrame(std::function<void()> eachFrame) { eachFrame_ = std::move(eachFrame); }

  ExitCode RunScript(const std::vector<ScriptStep>& steps);
  ExitCode RunAutoplay();
  // A few frames to settle the layout, then the screenshot.
  ExitCode RunScreenshot();
  // Until the player closes the window.
  ExitCode RunInteractive();

 private:
  // One frame with the automatic player's turn and the run's limits; true to go on.
  bool Step();
  ExitCode Finish(EndReason reason);
  double GameTime();
  // Leaves the game as a player closing it would, once.
  void Leave();
  // While a person at the terminal waits out a countdown, frames pass in real time.
  void KeepRealTime();

  engine::sdl::Frontend& frontend_;
  const Options& options_;
  Transcript transcript_;
  std::ostream& progress_;
  AutoplayTracker tracker_;
  ChoicePolicy policy_;
  AutoplayActor* actor_ = nullptr;
  WaitProbe waitProbe_;
  std::function<void()> eachFrame_;
  double awayForThisWait_ = 0.0;
  int unsaidSteps_ = 0;
  bool quitOnBack_ = false;
  bool left_ = false;
  std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace parlowen
