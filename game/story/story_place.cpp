/*
 * Reads the names of the top-level containers out of a compiled ink script, finds the knot a saved
 * ink state stands in, and picks the knot of a rebuilt script where play can go on. The first two
 * steps parse JSON and give an empty result for text that is not JSON. The third works on the
 * names alone, so it needs the list of the script before the rebuild as well as the new one. No
 * state is kept between calls.
 */
#include "game/story/story_place.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {
namespace {

nlohmann::json ParseJson(std::string_view text) {
  // A leading UTF-8 byte order mark is cut off. With exceptions turned off in the call below, bad
  // JSON comes back as a discarded value that is not an object, so callers must test the type
  // before reading.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.remove_prefix(3);
  return nlohmann::json::parse(text, nullptr, false);
}

// "knot.stitch.0.c-1" -> "knot"; paths of the top level start with a number and name no knot.
std::string KnotOfPath(const std::string& path) {
  // A path without a dot is taken whole, because substr then runs to the end.
  const std::string first = path.substr(0, path.find('.'));
  if (first.empty() || (first[0] >= '0' && first[0] <= '9')) return {};
  return first;
}

}  // namespace

std::vector<std::string> KnotsOfScript(std::string_view compiledScript) {
  const auto story = ParseJson(compiledScript);
  std::vector<std::string> knots;
  if (!story.is_object() || !story.contains("root") || !story["root"].is_array() ||
      story["root"].empty() || !story["root"].back().is_object()) {
    return knots;
  }
  for (const auto& [name, content] : story["root"].back().items()) {
    // "global decl" holds the script's variable declarations, which is no place to resume at.
    // Entries that are not arrays are not containers.
    if (content.is_array() && name != "global decl") knots.push_back(name);
  }
  return knots;
}

std::string KnotOfState(std::string_view stateJson) {
  const auto state = ParseJson(stateJson);
  if (!state.is_object()) return {};
  const auto flows = state.find("flows");
  const std::string flowName = state.value("currentFlowName", std::string("DEFAULT_FLOW"));
  if (flows == state.end() || !flows->is_object() || !flows->contains(flowName)) return {};
  const auto& flow = (*flows)[flowName];
  // The bottom frame of the newest thread is the knot; frames above it are functions and tunnels.
  const auto threads = flow.find("callstack");
  if (threads != flow.end() && threads->is_object() && threads->contains("threads") &&
      (*threads)["threads"].is_array()) {
    // Newest thread first; a thread whose frames name no knot gives way to the next older one.
    // Frames with paths "0.g-0" and "market.3" give "market".
    for (auto thread = (*threads)["threads"].rbegin(); thread != (*threads)["threads"].rend();
         ++thread) {
      if (!thread->is_object() || !thread->contains("callstack")) continue;
      for (const auto& frame : (*thread)["callstack"]) {
        if (!frame.is_object() || !frame.contains("cPath") || !frame["cPath"].is_string()) continue;
        if (std::string knot = KnotOfPath(frame["cPath"].get<std::string>()); !knot.empty()) {
          return knot;
        }
      }
    }
  }
  // At a choice point the story may stand nowhere; its choices still say where they lead from.
  const auto choices = flow.find("currentChoices");
  if (choices != flow.end() && choices->is_array()) {
    for (const auto& choice : *choices) {
      if (choice.is_object() && choice.contains("originalChoicePath") &&
          choice["originalChoicePath"].is_string()) {
        if (std::string knot = KnotOfPath(choice["originalChoicePath"].get<std::string>());
            !knot.empty()) {
          return knot;
        }
      }
    }
  }
  return {};
}

std::string KnotToResumeAt(const std::string& knot, const std::vector<std::string>& before,
                           const std::vector<std::string>& rebuilt) {
  const auto kept = [&](const std::string& name) {
    return std::find(rebuilt.begin(), rebuilt.end(), name) != rebuilt.end();
  };
  if (knot.empty()) return {};
  if (kept(knot)) return knot;
  const auto at = std::find(before.begin(), before.end(), knot);
  if (at == before.end()) return {};
  // The reversed iterator starts at the element before the knot, so the knot itself is not tried
  // twice. With a, b, c, d before, a and d rebuilt, and c as the knot, b is tried and then a is
  // returned.
  for (auto it = std::make_reverse_iterator(at); it != before.rend(); ++it) {
    if (kept(*it)) return *it;
  }
  return {};
}

}  // namespace game
