#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/types/story_variable.hpp"
#include "tools/explore/chapter_build.hpp"

// Plays every path of a chapter on the game's ink runtime: every choice at every choice point,
// from every state the chapter can start in. Two paths that stand at the same choice point with
// the same story state are played on as one (what they did differently is behind them; which of
// the choices there were taken once is compared through the choices now on offer). The number of
// states played is bounded; the result says when the bound cut exploration short.
namespace tools::explore {

// The carried variables a chapter starts with (the game's text form: «True», «12»).
using CarriedValues = std::vector<game::StoryVariable>;

struct ChapterStart {
  int ChapterIndex = 0;                 // in campaign order; 0 starts from the script's own values
  std::vector<CarriedValues> Previous;  // the ends of the chapter before (empty: its own values)
};

// One path, named by the choices that lead along it.
struct PathReport {
  std::vector<std::string> Choices;  // readable texts, in order
  std::string Knot;                  // where it stopped ("" before any knot)
  std::string Message;               // the story error, or why it is a dead end
};

struct Transition {
  std::string From, To;  // knots; "(start)" before any knot; an ending name for a stop
  std::string Choice;    // the readable choice taken since From was entered, or empty
  bool operator<(const Transition& o) const {
    return std::tie(From, To, Choice) < std::tie(o.From, o.To, o.Choice);
  }
};

struct ChapterExploration {
  std::set<int> LinesReached;                              // .ink lines of the codes shown
  std::set<std::string> KnotsReached;
  std::set<std::pair<std::string, std::string>> Choices;  // (knot, readable text) offered
  std::set<Transition> Transitions;
  std::vector<PathReport> DeadEnds;  // stopped neither at END nor at an ending
  std::vector<PathReport> Errors;    // story errors and runtime warnings
  // Each ending ("END" or a SetEnding id) with every value each tracked variable had there.
  std::map<std::string, std::map<std::string, std::set<std::string>>> Endings;
  std::vector<CarriedValues> Ends;  // distinct tracked values at the chapter's ends, for the next
  size_t Starts = 0;  // states the chapter was started from
  size_t StatesPlayed = 0;
  size_t StatesLeft = 0;  // not played because of the bound
  size_t Limit = 0;
};

constexpr size_t kDefaultStateLimit = 100000;

ChapterExploration ExploreChapter(const BuiltChapter& chapter, const ChapterStart& start,
                                  size_t stateLimit = kDefaultStateLimit);

}  // namespace tools::explore
