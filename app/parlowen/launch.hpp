#pragma once

#include <ostream>
#include <string>

#include "app/parlowen/exit_code.hpp"
#include "app/parlowen/options.hpp"

namespace parlowen {

// How a run shows itself, decided from its options and whether a display is there.
struct LaunchPlan {
  bool Window = false;     // a window on the display; otherwise headless
  bool Autoplay = false;   // the game plays itself (asked for, or nothing else to do)
  std::string Note;        // why the plan differs from what was asked, for standard error
};
LaunchPlan PlanLaunch(const Options& options, bool displayConfigured);

// Runs the game as the options say: a window, an automatic or scripted run, a screenshot, the
// gallery. `out` takes the transcript, `err` the progress and the mistakes.
ExitCode Launch(Options options, std::ostream& out, std::ostream& err);

}  // namespace parlowen
