#pragma once

namespace parlowen {

// What the parlowen process returns, for every way of running it. `--help` lists the same.
enum class ExitCode {
  Done = 0,
  WrongInput = 2,  // a wrong option, script line or folder, or no window where one was wanted
  Stuck = 3,       // an automatic run made no progress, or played on without anything new
};

constexpr int ToInt(ExitCode code) { return static_cast<int>(code); }

}  // namespace parlowen
