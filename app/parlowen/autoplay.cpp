/*
 * Turns a policy text into the answers an automatic player gives, and decides when its run is
 * over. ChoicePolicy is parsed once and then asked for an index at each choice, carrying its
 * counter and generator from one pick to the next. AutoplayTracker is fed lines, chapters and
 * other progress with their game time. Finish keeps the first reason it is given, and Check
 * reports that reason after testing the stuck limit.
 */
#include "app/parlowen/autoplay.hpp"

#include <charconv>

namespace parlowen {

// "random:7" gives seed 7. "random:" and "random:7x" give nothing, because the digits must be
// present and from_chars must reach their end.
std::optional<ChoicePolicy> ChoicePolicy::Parse(std::string_view text) {
  ChoicePolicy policy;
  if (text == "first") return policy;
  if (text == "cycle") {
    policy.kind_ = Kind::Cycle;
    return policy;
  }
  constexpr std::string_view prefix = "random:";
  if (text.substr(0, prefix.size()) == prefix) {
    const std::string_view digits = text.substr(prefix.size());
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
      return std::nullopt;
    policy.kind_ = Kind::Random;
    policy.seed_ = seed;
    policy.generator_.seed(seed);
    return policy;
  }
  return std::nullopt;
}

int ChoicePolicy::Pick(size_t count) {
  if (count == 0) return 0;
  // Counted over the whole run, not per question: three picks among 3, 2 and 3 answers cycle to 0,
  // 1 and 2. An empty choice returns earlier and uses up no pick.
  const std::uint64_t pick = picks_++;
  switch (kind_) {
    case Kind::First:
      return 0;
    case Kind::Cycle:
      return static_cast<int>(pick % count);
    case Kind::Random:
      // Taken modulo rather than through a distribution, whose results differ between
      // standard libraries: the same seed picks the same answers everywhere.
      return static_cast<int>(generator_() % count);
  }
  return 0;
}

std::string ChoicePolicy::Describe() const {
  switch (kind_) {
    case Kind::First:
      return "first";
    case Kind::Cycle:
      return "cycle";
    case Kind::Random:
      return "random:" + std::to_string(seed_);
  }
  return "first";
}

std::string_view ToString(EndReason reason) {
  switch (reason) {
    case EndReason::Ending:
      return "ending";
    case EndReason::MaxLines:
      return "max-lines";
    case EndReason::Quit:
      return "quit";
    case EndReason::Stuck:
      return "stuck";
  }
  return "quit";
}

ExitCode ExitCodeOf(EndReason reason) {
  return reason == EndReason::Stuck ? ExitCode::Stuck : ExitCode::Done;
}

void AutoplayTracker::Finish(EndReason reason) {
  if (!reason_) reason_ = reason;
}

void AutoplayTracker::OnLine(double gameTime, std::string_view shown) {
  if (reason_) return;
  ++lines_;
  lastProgress_ = gameTime;
  // Compared with the whole run's lines, so a replay counts as new only through a line not shown
  // in any chapter before.
  if (linesShown_.emplace(shown).second) replayToldSomethingNew_ = true;
  if (limits_.QuitAfterLines > 0 && lines_ >= limits_.QuitAfterLines && !quitRequested_)
    quitRequested_ = true;
  if (limits_.MaxLines > 0 && lines_ >= limits_.MaxLines) Finish(EndReason::MaxLines);
}

// The verdict on a replay falls when the next chapter begins. If chapter 2 begins again and
// repeats known lines, the following call ends the run as stuck. A resumed chapter is recorded as
// begun but does not start a replay itself.
void AutoplayTracker::OnChapter(int index, bool resumed) {
  if (reason_) return;
  if (replaying_ && !replayToldSomethingNew_) {
    replayedInVain_ = true;
    Finish(EndReason::Stuck);
    return;
  }
  replaying_.reset();
  if (!chaptersBegun_.insert(index).second && !resumed) {
    replaying_ = index;
    replayToldSomethingNew_ = false;
  }
}

std::string AutoplayTracker::StuckBecause() const {
  // replaying_ still holds a value here, since OnChapter returns before resetting it. Indices
  // start at 0, so index 2 is told as chapter 3.
  if (replayedInVain_)
    return "chapter " + std::to_string(*replaying_ + 1) +
           " was played again and told nothing new: nothing leads on from where the campaign "
           "stands";
  return "no progress for " + std::to_string(static_cast<long>(limits_.StuckSeconds)) +
         " seconds of game time";
}

void AutoplayTracker::OnProgress(double gameTime) {
  if (!reason_) lastProgress_ = gameTime;
}

bool AutoplayTracker::Check(double gameTime) {
  // With the default limit of 600 and the last progress at 100, the run is stuck from 700 on.
  if (!reason_ && gameTime - lastProgress_ >= limits_.StuckSeconds) Finish(EndReason::Stuck);
  return reason_.has_value();
}

bool AutoplayTracker::TakeQuitRequest() {
  if (!quitRequested_ || quitTaken_) return false;
  quitTaken_ = true;
  return true;
}

}  // namespace parlowen
