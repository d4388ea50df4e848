#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "app/parlowen/exit_code.hpp"
#include "app/parlowen/options.hpp"

namespace parlowen {

// How a run shows itself, decided from its options and whether a display is there.
struct LaunchPlan {
  bool Window = false;    // a window on the display; otherwise headless
  bool Autoplay = false;  // the game plays itself (asked for, or nothing else to do)
  std::string Note;       // why the plan differs from what was asked, for standard error
};
LaunchPlan PlanLaunch(const Options& options, bool displayConfigured);

// Runs the game as the options say: a window, an automatic or scripted run, a person at the
// terminal, a screenshot, the gallery. `out` takes the transcript (the story as text when it
// is a terminal a person reads, JSON lines otherwise), `err` the progress and the mistakes;
// `in` the answers of a person playing in the terminal.
ExitCode Launch(Options options, std::istream& in, std::ostream& out, bool outIsTerminal,
                std::ostream& err);

}  // namespace parlowen
