#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "app/parlowen/exit_code.hpp"

namespace parlowen {

// Which answer an automatic player picks.
class ChoicePolicy {
 public:
  enum class Kind { First, Cycle, Random };

  // "first", "cycle" or "random:SEED" (SEED a whole number); nothing for anything else.
  static std::optional<ChoicePolicy> Parse(std::string_view text);
  ChoicePolicy() = default;

  // An index in 0..count-1 (0 when count is 0).
  int Pick(size_t count);
  Kind Type() const { return kind_; }
  std::string Describe() const;

 private:
  Kind kind_ = Kind::First;
  std::uint64_t picks_ = 0;
  std::uint32_t seed_ = 0;
  std::mt19937 generator_;
};

// Why an automatic run ended.
enum class EndReason { Ending, MaxLines, Quit, Stuck };
std::string_view ToString(EndReason reason);
// The process's exit code for a run that ended so: only a stuck run is a failure.
ExitCode ExitCodeOf(EndReason reason);

struct AutoplayLimits {
  long MaxLines = 0;        // 0: no limit
  long QuitAfterLines = 0;  // 0: never leave
  double StuckSeconds = 600.0;
};

// Keeps count of an automatic run: lines shown, the game time of the last progress, and the
// reason the run ends, decided once.
class AutoplayTracker {
 public:
  explicit AutoplayTracker(AutoplayLimits limits = {}) : limits_(limits) {}

  // A line was shown at `gameTime` (seconds of game time since the run began); `shown` names
  // it (mode, speaker, text) so that a line told again is known.
  void OnLine(double gameTime, std::string_view shown = {});
  // A chapter begins, or goes on when resumed. Begun a second time in the run it is a replay,
  // and a replay that tells nothing new means the campaign leads back to where it was: stuck.
  void OnChapter(int index, bool resumed);
  // Any other progress: a choice made, a panel shown, the mode changed.
  void OnProgress(double gameTime);
  void OnEnding() { Finish(EndReason::Ending); }
  void OnQuit() { Finish(EndReason::Quit); }
  // Checks the stuck limit at `gameTime`; true when the run has ended for any reason.
  bool Check(double gameTime);

  bool Finished() const { return reason_.has_value(); }
  std::optional<EndReason> Reason() const { return reason_; }
  // True once when the lines for --quit-after-lines have been shown: leave the game now.
  bool TakeQuitRequest();
  // Why a stuck run is stuck, for the person reading the progress.
  std::string StuckBecause() const;
  long Lines() const { return lines_; }
  double LastProgress() const { return lastProgress_; }

 private:
  void Finish(EndReason reason);
  AutoplayLimits limits_;
  long lines_ = 0;
  double lastProgress_ = 0.0;
  bool quitRequested_ = false;
  bool quitTaken_ = false;
  std::optional<EndReason> reason_;
  std::set<int> chaptersBegun_;
  std::set<std::string, std::less<>> linesShown_;
  std::optional<int> replaying_;  // the chapter begun again, while it is played
  bool replayToldSomethingNew_ = false;
  bool replayedInVain_ = false;
};

}  // namespace parlowen
