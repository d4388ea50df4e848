/*
 * Drives the game frame by frame for one run and turns the way it ended into an exit code. Scripts
 * and automatic play go through a shared step, which lets the actor play, draws the frame, skips
 * shown waits if asked and then asks the tracker whether to go on. Screenshot and interactive runs
 * call the frontend's frame directly, so the actor and the run's limits play no part in them. The
 * tracker holds the reason for an ending, and it must have one before a stopped run is finished.
 */
#include "app/parlowen/session.hpp"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/input/keyboard.hpp"
#include "engine/sdl/frontend.hpp"
#include "engine/ui/event_system.hpp"

namespace parlowen {

namespace {

AutoplayLimits LimitsOf(const Options& options) {
  AutoplayLimits limits;
  limits.MaxLines = options.MaxLines;
  limits.QuitAfterLines = options.QuitAfterLines;
  return limits;
}

}  // namespace

// The frontend, the options and the progress stream are held by reference and must outlive the
// session. The policy is copied, so picking answers changes the session's own and not the one in
// the options.
Session::Session(engine::sdl::Frontend& frontend, const Options& options,
                 std::unique_ptr<TranscriptWriter> transcript, std::ostream& progress)
    : frontend_(frontend),
      options_(options),
      transcript_(std::move(transcript)),
      progress_(progress),
      tracker_(LimitsOf(options)),
      policy_(options.Policy) {}

double Session::GameTime() { return frontend_.GetEngine().GetTime().GameTime(); }

void Session::Leave() {
  // Several paths lead here in one run: a step may already have left on a quit request before the
  // run's own ending calls this again. The flag lets only the first call through.
  if (left_) return;
  left_ = true;
  frontend_.Leave();
}

void Session::KeepRealTime() {
  const auto now = std::chrono::steady_clock::now();
  const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(engine::sdl::Frontend::FrameSeconds));
  // Without a shown wait the frames run unpaced and only the deadline moves on. More than one
  // frame behind, the schedule starts afresh, because otherwise the missed frames would be rushed
  // through to catch up.
  if (!actor_ || !actor_->WaitShown() || nextFrame_ < now - frame) {
    nextFrame_ = now + frame;
    return;
  }
  std::this_thread::sleep_until(nextFrame_);
  // Advancing the deadline itself, not the current time, keeps small oversleeps from adding up.
  nextFrame_ += frame;
}

ExitCode Session::Finish(EndReason reason) {
  if (reason == EndReason::Stuck) {
    progress_ << "parlowen: stuck after " << tracker_.Lines()
              << " lines: " << tracker_.StuckBecause() << '\n';
  } else {
    progress_ << "parlowen: finished (" << ToString(reason) << ") after " << tracker_.Lines()
              << " lines\n";
  }
  transcript_.End(ToString(reason));
  return ExitCodeOf(reason);
}

// The order matters: the actor acts first so that its tap is there for the frame that follows, and
// the tracker is asked last so that it judges the state after that frame.
bool Session::Step() {
  const bool played = options_.Autoplay || options_.Terminal;
  if (played && actor_) actor_->Act(frontend_, policy_, transcript_);
  if (options_.Terminal) KeepRealTime();
  if (eachFrame_) eachFrame_();
  frontend_.Frame();
  if (options_.AwayOnWait && waitProbe_.Shown) {
    // A wait that outlasts two days away is not going to end: leave it to the stuck check. A
    // wait that does not say its length is waited out in growing steps, a minute to an hour.
    constexpr double MostAwayForOneWait = 2.0 * 24.0 * 3600.0;
    // The steps are 60, 120, 240, 480, 960 and 1920 seconds, and from the seventh on 3600, since
    // 3840 is cut down to the hour. The value is worked out before the counter is raised, so the
    // first absence lasts one minute.
    const double unsaidStep =
        std::min(3600.0, 60.0 * std::pow(2.0, static_cast<double>(unsaidSteps_)));
    if (waitProbe_.Shown() && awayForThisWait_ < MostAwayForOneWait) {
      double seconds = 0.0;
      frontend_.Away([&] {
        const auto said = waitProbe_.NotifiedSeconds ? waitProbe_.NotifiedSeconds() : std::nullopt;
        // A second more than said, so the countdown is surely over when the game is back.
        if (!said) ++unsaidSteps_;
        // A negative remaining time counts as zero, so the absence lasts at least the extra
        // second.
        seconds = said ? std::max(0.0, *said) + 1.0 : unsaidStep;
        return seconds;
      });
      progress_ << "parlowen: away for " << seconds << " seconds while a wait was shown\n";
      awayForThisWait_ += seconds;
      // Time away counts as progress; without this the stuck check could take the skipped time for
      // a standstill.
      tracker_.OnProgress(GameTime());
    } else if (!waitProbe_.Shown()) {
      // Once no wait is shown, the next one starts with a fresh allowance and again with the
      // shortest step.
      awayForThisWait_ = 0.0;
      unsaidSteps_ = 0;
    }
  }
  // The game is left before the quit is recorded, so it has been closed by the time the run
  // reports its end.
  if (tracker_.TakeQuitRequest()) {
    Leave();
    tracker_.OnQuit();
  }
  if (frontend_.QuitRequested()) tracker_.OnQuit();
  // Only an automatic player can get stuck; a script waits as long as it says.
  if (played) return !tracker_.Check(GameTime());
  return !tracker_.Finished();
}

ExitCode Session::RunAutoplay() {
  if (!options_.Terminal)
    progress_ << "parlowen: playing by itself (answers: " << policy_.Describe() << ")\n";
  while (Step()) {
  }
  if (!options_.Screenshot.empty()) {
    // Half a second more, nobody tapping: the last line's box has faded in.
    for (int i = 0; i < 30; ++i) frontend_.Frame();
    std::string error;
    if (!frontend_.Screenshot(options_.Screenshot, error))
      progress_ << "parlowen: " << error << '\n';
  }
  // However the run ended, the game is closed as a player closes it: the save and the
  // session's time are written.
  Leave();
  // The loop above stops only when the step says so, and this relies on the tracker holding a
  // reason by then.
  return Finish(*tracker_.Reason());
}

ExitCode Session::RunScreenshot() {
  // A second of frames: layouts settle and short fades end.
  for (int i = 0; i < 60 && !frontend_.QuitRequested(); ++i) frontend_.Frame();
  std::string error;
  if (!frontend_.Screenshot(options_.Screenshot, error)) {
    progress_ << "parlowen: " << error << '\n';
    return ExitCode::WrongInput;
  }
  progress_ << "parlowen: screenshot written to " << options_.Screenshot.string() << '\n';
  return ExitCode::Done;
}

ExitCode Session::RunInteractive() {
  while (!frontend_.QuitRequested()) {
    if (eachFrame_) eachFrame_();
    frontend_.Frame();
    // Asked after the frame, since the answer concerns keys released during the frame just run.
    if (quitOnBack_ && frontend_.GetEngine().Keys().WasReleasedThisFrame(engine::Key::Escape))
      break;
  }
  Leave();
  return ExitCode::Done;
}

ExitCode Session::RunScript(const std::vector<ScriptStep>& steps) {
  // Runs a number of steps but gives up at the first one that ends the run; a count of 0 runs none
  // and succeeds.
  const auto frames = [this](long count) {
    for (long i = 0; i < count; ++i) {
      if (!Step()) return false;
    }
    return true;
  };
  for (const ScriptStep& step : steps) {
    bool goOn = true;
    switch (step.Type) {
      case ScriptStep::Kind::Frames:
        goOn = frames(step.Count);
        break;
      case ScriptStep::Kind::Seconds:
        // Rounded to the nearest whole frame, so a time shorter than half a frame runs none.
        goOn = frames(std::lround(step.Seconds / engine::sdl::Frontend::FrameSeconds));
        break;
      case ScriptStep::Kind::TapPoint:
        frontend_.Tap({step.X, step.Y});
        goOn = frames(1);
        break;
      case ScriptStep::Kind::Drag: {
        // Pressed, moved a frame at a time, released: the pace of a swipe.
        constexpr int Moves = 10;
        const engine::Vec2 from{step.X, step.Y}, to{step.ToX, step.ToY};
        auto& events = frontend_.GetEngine().Events();
        events.Queue(engine::EventSystem::InputKind::Down, from, 0);
        goOn = frames(1);
        for (int i = 1; goOn && i <= Moves; ++i) {
          // Ten moves with a frame after each: going from x 100 to x 200, the pointer is at 110
          // after the first and exactly at 200 after the last.
          events.Queue(engine::EventSystem::InputKind::Move,
                       from + (to - from) * (static_cast<float>(i) / Moves), 0);
          goOn = frames(1);
        }
        events.Queue(engine::EventSystem::InputKind::Up, to, 0);
        goOn = goOn && frames(1);
        break;
      }
      case ScriptStep::Kind::TapNode: {
        const auto result = frontend_.TapNode(step.Text);
        if (result != engine::sdl::Frontend::TapResult::Tapped) {
          progress_ << "parlowen: script line " << step.Line << ": "
                    << (result == engine::sdl::Frontend::TapResult::NoSuchNode
                            ? "there is no node named \"" + step.Text + "\""
                            : "a tap cannot reach \"" + step.Text + "\" (inactive or covered)")
                    << '\n';
          transcript_.End("quit");
          return ExitCode::WrongInput;
        }
        goOn = frames(1);
        break;
      }
      case ScriptStep::Kind::Key:
        // Press and release get a frame each, so the game sees the key held down before it sees it
        // let go.
        frontend_.GetEngine().Keys().Queue(step.Pressed, true);
        goOn = frames(1);
        frontend_.GetEngine().Keys().Queue(step.Pressed, false);
        goOn = goOn && frames(1);
        break;
      case ScriptStep::Kind::Away:
        frontend_.Away(step.Seconds);
        // The script asked for this absence, so it must not count as time without progress.
        tracker_.OnProgress(GameTime());
        break;
      case ScriptStep::Kind::Screenshot: {
        std::string error;
        const bool drawn = step.Width > 0
                               ? frontend_.Screenshot(step.Text, error, step.Width, step.Height)
                               : frontend_.Screenshot(step.Text, error);
        if (!drawn) {
          progress_ << "parlowen: script line " << step.Line << ": " << error << '\n';
          transcript_.End("quit");
          return ExitCode::WrongInput;
        }
        progress_ << "parlowen: screenshot written to " << step.Text << '\n';
        break;
      }
      case ScriptStep::Kind::Quit:
        Leave();
        return Finish(EndReason::Quit);
    }
    // Reached with false only when a step ended the run early; the remaining script lines are
    // dropped and the tracker's reason is reported.
    if (!goOn) return Finish(*tracker_.Reason());
  }
  // The end of the script closes the game as a player would.
  Leave();
  if (!options_.Screenshot.empty()) {
    std::string error;
    if (!frontend_.Screenshot(options_.Screenshot, error))
      progress_ << "parlowen: " << error << '\n';
  }
  return Finish(EndReason::Quit);
}

}  // namespace parlowen
