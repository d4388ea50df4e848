#include "tools/explore/explorer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "engine/log/log.hpp"
#include "game/core/types/chapter_variables.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/story/story_variables_tracker.hpp"
#include "ink/story.hpp"

namespace tools::explore {
namespace {

constexpr const char* kStart = "(start)";

// The game's own diagnostics (variables carried, seeded) are not the explorer's report.
class SilentLog {
 public:
  SilentLog() { engine::Log::AddSink(sink); }
  ~SilentLog() { engine::Log::RemoveSink(sink); }
  SilentLog(const SilentLog&) = delete;
  SilentLog& operator=(const SilentLog&) = delete;

 private:
  struct Sink : engine::LogSink {
    void Write(const engine::LogEntry&) override {}
  };
  std::shared_ptr<engine::LogSink> sink = std::make_shared<Sink>();
};

struct Pending {
  // The state to play from: a choice point shared by its siblings and the choice to take there
  // (-1: play the state as it is), so that a choice costs no state of its own until it is played.
  std::shared_ptr<const std::string> State;
  int Choice = -1;
  std::vector<std::string> Choices;
  std::string Knot = kStart;
  std::string ChoiceSinceKnot;
  std::string Ending;  // the SetEnding id met on the way
  std::vector<int> KnotVisits;  // as counted when this path last looked
};

// The end of the JSON value that starts at `at`: past its closing quote or bracket, or where a
// number or word stops.
size_t EndOfValue(std::string_view json, size_t at) {
  int depth = 0;
  for (size_t i = at; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '"') {
      for (++i; i < json.size() && json[i] != '"'; ++i) {
        if (json[i] == '\\') ++i;
      }
      if (depth == 0) return std::min(i + 1, json.size());
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (depth == 0) return i;
      if (--depth == 0) return i + 1;
    } else if (depth == 0 && (c == ',' || std::isspace(static_cast<unsigned char>(c)))) {
      return i;
    }
  }
  return json.size();
}

size_t SkipSpace(std::string_view json, size_t at) {
  while (at < json.size() && std::isspace(static_cast<unsigned char>(json[at]))) ++at;
  return at;
}

// Calls member(key, value) for each member of the JSON object `json`, both as written (the key in
// its quotes); false when `json` is not an object.
template <typename Member>
bool ForEachMember(std::string_view json, Member member) {
  size_t at = SkipSpace(json, 0);
  if (at >= json.size() || json[at] != '{') return false;
  at = SkipSpace(json, at + 1);
  if (at < json.size() && json[at] == '}') return true;
  while (at < json.size() && json[at] == '"') {
    const size_t keyEnd = EndOfValue(json, at);
    const size_t colon = SkipSpace(json, keyEnd);
    if (colon >= json.size() || json[colon] != ':') return false;
    const size_t value = SkipSpace(json, colon + 1);
    const size_t valueEnd = EndOfValue(json, value);
    member(json.substr(at, keyEnd - at), json.substr(value, valueEnd - value));
    at = SkipSpace(json, valueEnd);
    if (at < json.size() && json[at] == '}') return true;
    if (at >= json.size() || json[at] != ',') return false;
    at = SkipSpace(json, at + 1);
  }
  return false;
}

// What tells two states apart for what follows. The turn counters, the counts of choices already
// taken and of the knots entered only record the way here; the choices on offer, which they decide,
// stay in. The runtime writes a state's members in one fixed order, so the text left is the same
// for equal states, and it is read once, without building a document of it.
size_t StateKey(std::string_view stateJson, const std::set<std::string, std::less<>>& knots) {
  std::string key;
  key.reserve(stateJson.size());
  const auto keep = [&key](std::string_view name, std::string_view value) {
    key.append(name).append(1, ':').append(value).append(1, ',');
  };
  const bool read = ForEachMember(stateJson, [&](std::string_view name, std::string_view value) {
    if (name == "\"turnIdx\"" || name == "\"turnIndices\"") return;
    if (name != "\"visitCounts\"") return keep(name, value);
    std::string counts = "{";
    const bool countsRead = ForEachMember(value, [&](std::string_view path, std::string_view count) {
      path = path.substr(1, path.size() - 2);
      const size_t dot = path.rfind('.');
      const std::string_view last = dot == std::string_view::npos ? path : path.substr(dot + 1);
      if (last.rfind("c-", 0) == 0 || knots.count(path) > 0) return;
      counts.append(path).append(1, ':').append(count).append(1, ',');
    });
    keep(name, countsRead ? counts + "}" : std::string(value));
  });
  return std::hash<std::string_view>{}(read ? std::string_view(key) : stateJson);
}

// A special choice "$SetChoice(kind, text)$" as a player reads it, with its kind: "[kind] text".
std::string ChoiceLabel(const std::string& choice) {
  constexpr std::string_view command = "$SetChoice(";
  const std::string text = game::text::Trim(choice);
  const size_t comma = text.find(',');
  if (text.rfind(command, 0) != 0 || comma == std::string::npos) return choice;
  std::string shown = text.substr(comma + 1);
  if (const size_t close = shown.rfind(")$"); close != std::string::npos) shown.erase(close);
  return fmt::format("[{}] {}",
                     game::text::Trim(text.substr(command.size(), comma - command.size())),
                     game::text::Trim(shown));
}

// The id of a $SetEnding(id)$ command in the line.
std::optional<std::string> EndingIn(const std::string& line) {
  constexpr std::string_view command = "$SetEnding(";
  const size_t at = line.find(command);
  if (at == std::string::npos) return std::nullopt;
  const size_t begin = at + command.size();
  const size_t end = line.find_first_of(",)", begin);
  return game::text::Trim(line.substr(begin, end == std::string::npos ? end : end - begin));
}

// The script with the visits of every knot counted, so that the explorer sees each knot a path
// enters; counting changes nothing the story shows, and StateKey leaves these counts out.
std::string CountingKnots(const std::string& script, const std::vector<std::string>& knots) {
  std::string_view text = script;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.remove_prefix(3);
  auto story = nlohmann::json::parse(text, nullptr, false);
  if (!story.is_object() || !story.contains("root") || !story["root"].is_array()) return script;
  auto& named = story["root"].back();
  if (!named.is_object()) return script;
  constexpr int kVisitsCountedFromTheStart = 1 | 4;
  for (const std::string& knot : knots) {
    auto found = named.find(knot);
    if (found == named.end() || !found->is_array() || found->empty()) continue;
    auto& terminator = found->back();
    if (terminator.is_null()) terminator = nlohmann::json::object();
    if (!terminator.is_object()) continue;
    const int flags = terminator.value("#f", 0);
    terminator["#f"] = flags | kVisitsCountedFromTheStart;
  }
  return story.dump();
}

// The tracked names as the game takes them from the chapter's variables file.
std::vector<std::string> TrackedNames(const ink::Story& story) {
  std::string asset;
  for (const std::string& name : story.GlobalVariableNames()) {
    if (!game::text::Contains(name, "l_")) asset += name + "\n";
  }
  return game::StoryVariablesTracker::TrackedNames(asset);
}

std::string EndsKey(const CarriedValues& values) {
  std::string key;
  for (const auto& v : values) key += v.VariableName() + "=" + v.VariableValue() + ";";
  return key;
}

// The previous chapter's ends to start from: a few that between them hold every pair of values two
// variables take together at some end (greedily), since the full set grows with every chapter's
// choices and most of its members differ only in what this chapter never reads. Two counters are
// not paired: their values multiply into most of the starts, and no branch of the campaign reads
// two of them at once (each is still paired with every flag).
std::vector<const CarriedValues*> CoveringStarts(const std::vector<CarriedValues>& ends) {
  std::map<std::string, int> tokenIds;
  std::vector<std::vector<long long>> pairsOf;
  std::unordered_set<long long> uncovered;
  for (const CarriedValues& values : ends) {
    std::vector<int> tokens;
    std::vector<bool> counters;
    for (const auto& v : values) {
      counters.push_back(v.VariableName().rfind("i_", 0) == 0);
      tokens.push_back(tokenIds.emplace(v.VariableName() + "=" + v.VariableValue(),
                                        static_cast<int>(tokenIds.size()))
                           .first->second);
    }
    std::vector<long long>& pairs = pairsOf.emplace_back();
    for (size_t a = 0; a < tokens.size(); ++a) {
      for (size_t b = a + 1; b < tokens.size(); ++b) {
        if (counters[a] && counters[b]) continue;
        const long long low = std::min(tokens[a], tokens[b]), high = std::max(tokens[a], tokens[b]);
        pairs.push_back(low * (1LL << 31) + high);
      }
      if (tokens.size() == 1) pairs.push_back(tokens[a]);
    }
    uncovered.insert(pairs.begin(), pairs.end());
  }
  std::vector<const CarriedValues*> starts;
  std::vector<bool> taken(ends.size(), false);
  while (!uncovered.empty()) {
    size_t best = 0, bestCount = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
      if (taken[i]) continue;
      size_t count = 0;
      for (long long pair : pairsOf[i]) count += uncovered.count(pair);
      if (count > bestCount) best = i, bestCount = count;
    }
    if (bestCount == 0) break;
    taken[best] = true;
    starts.push_back(&ends[best]);
    for (long long pair : pairsOf[best]) uncovered.erase(pair);
  }
  if (starts.empty() && !ends.empty()) starts.push_back(&ends.front());
  return starts;
}

class Explorer {
 public:
  Explorer(const BuiltChapter& chapter, size_t limit)
      : chapter(chapter),
        story(CountingKnots(chapter.CodedScript, chapter.Knots)),
        knots(chapter.Knots.begin(), chapter.Knots.end()) {
    result.Limit = limit;
    names = TrackedNames(story);
  }

  ChapterExploration Run(const ChapterStart& start) {
    const std::string fresh = story.StateToJson();
    std::vector<const CarriedValues*> previous = CoveringStarts(start.Previous);
    result.Starts = previous.empty() ? 1 : previous.size();
    if (previous.empty()) previous.push_back(nullptr);
    for (const CarriedValues* values : previous) {
      story.LoadStateJson(fresh);
      // The game's own rules seed the chapter: values by name from the chapter before.
      game::ChapterVariablesList list;
      for (int i = 0; i + 1 < start.ChapterIndex; ++i) {
        list.UpdateChapterVariablesList(i, fmt::format("#{}", i), {});
      }
      if (values && start.ChapterIndex > 0) {
        list.UpdateChapterVariablesList(start.ChapterIndex - 1, "#previous", *values);
      }
      game::StoryVariablesTracker tracker;
      tracker.StartChapter(story, names, list, start.ChapterIndex, chapter.Name);
      story.RemoveAllVariableObservers();
      queue.push_back(Pending{std::make_shared<const std::string>(story.StateToJson()), -1, {},
                              kStart, {}, {}, std::vector<int>(chapter.Knots.size(), 0)});
    }
    // Depth first, so that a chapter cut short by the bound still has ends for the next one
    // (breadth first, the bound can fall before any path is played to its end).
    while (!queue.empty()) {
      if (result.StatesPlayed >= result.Limit) {
        result.StatesLeft = queue.size();
        break;
      }
      Pending path = std::move(queue.back());
      queue.pop_back();
      ++result.StatesPlayed;
      Play(std::move(path));
    }
    return std::move(result);
  }

 private:
  void See(const std::string& codedText) {
    for (const std::string& code : chapter.CodesIn(codedText)) {
      if (auto line = chapter.CodeLines.find(code); line != chapter.CodeLines.end()) {
        result.LinesReached.insert(line->second);
      }
    }
  }

  void LookAtKnots(Pending& path) {
    for (size_t k = 0; k < chapter.Knots.size(); ++k) {
      const int visits = story.VisitCountAtPathString(chapter.Knots[k]);
      if (visits > path.KnotVisits[k]) Enter(path, chapter.Knots[k]);
      path.KnotVisits[k] = visits;
    }
  }

  void Enter(Pending& path, const std::string& knot) {
    if (knot == path.Knot) return;
    result.Transitions.insert({path.Knot, knot, path.ChoiceSinceKnot});
    if (knots.count(knot)) result.KnotsReached.insert(knot);
    path.Knot = knot;
    path.ChoiceSinceKnot.clear();
  }

  static void Note(std::vector<PathReport>& reports, const Pending& path, std::string message) {
    for (const auto& report : reports) {
      if (report.Message == message && report.Knot == path.Knot) return;
    }
    reports.push_back({path.Choices, path.Knot, std::move(message)});
  }

  void Play(Pending path) {
    story.LoadStateJson(*path.State);
    const size_t warningsBefore = story.Warnings().size();
    try {
      if (path.Choice >= 0) story.ChooseChoiceIndex(path.Choice);
      while (story.CanContinue()) {
        const std::string line = story.Continue();
        See(line);
        if (auto ending = EndingIn(line)) path.Ending = *ending;
        LookAtKnots(path);
      }
    } catch (const ink::StoryError& e) {
      // The line the error came with was still shown up to the error.
      See(story.CurrentText());
      LookAtKnots(path);
      Note(result.Errors, path, e.what());
      return;
    }
    for (size_t i = warningsBefore; i < story.Warnings().size(); ++i) {
      Note(result.Errors, path, story.Warnings()[i]);
    }
    const auto choices = story.CurrentChoices();
    if (choices.empty()) {
      Stop(path);
      return;
    }
    auto atChoice = std::make_shared<const std::string>(story.StateToJson());
    if (!seen.insert(StateKey(*atChoice, knots)).second) return;
    // Pushed last to first, so that the first choice is played first.
    for (size_t i = choices.size(); i-- > 0;) {
      See(choices[i].Text);
      const std::string text = ChoiceLabel(chapter.Readable(choices[i].Text));
      result.Choices.insert({path.Knot, text});
      Pending next{atChoice, static_cast<int>(i), path.Choices, path.Knot, text, path.Ending,
                   path.KnotVisits};
      next.Choices.push_back(text);
      queue.push_back(std::move(next));
    }
  }

  void Stop(const Pending& path) {
    if (path.Ending.empty() && !story.ReachedEnd()) {
      Note(result.DeadEnds, path, "the story stops here without -> END or an ending");
      result.Transitions.insert({path.Knot, "(dead end)", path.ChoiceSinceKnot});
      return;
    }
    const std::string name = path.Ending.empty() ? "END" : path.Ending;
    result.Transitions.insert({path.Knot, name, path.ChoiceSinceKnot});
    auto& seenThere = result.Endings[name];
    CarriedValues values;
    for (const std::string& variable : names) {
      if (!story.HasVariable(variable)) continue;
      std::string value = game::StoryVariablesTracker::ValueText(story.GetVariable(variable));
      seenThere[variable].insert(value);
      values.emplace_back(variable, std::move(value));
    }
    // An ending closes the campaign: only a plain end opens the next chapter.
    if (path.Ending.empty() && endsSeen.insert(EndsKey(values)).second) {
      result.Ends.push_back(std::move(values));
    }
  }

  SilentLog silent;  // first: the members below log as they are made
  const BuiltChapter& chapter;
  ink::Story story;
  std::set<std::string, std::less<>> knots;
  std::vector<std::string> names;
  std::vector<Pending> queue;
  std::unordered_set<size_t> seen;
  std::set<std::string> endsSeen;
  ChapterExploration result;
};

}  // namespace

ChapterExploration ExploreChapter(const BuiltChapter& chapter, const ChapterStart& start,
                                  size_t stateLimit) {
  return Explorer(chapter, stateLimit).Run(start);
}

}  // namespace tools::explore
