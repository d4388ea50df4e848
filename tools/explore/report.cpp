/*
 * Turns the outcome of a chapter's exploration into two strings, a plain report and a graph in
 * Graphviz's dot language. Both start from the line count, which sets the source lines that hold
 * text codes against the lines some path showed. The report then lists what was not reached, where
 * paths stopped or failed, and the values each ending saw, with places found by searching the
 * source for a knot's header. The graph declares its nodes first and joins them afterwards by id,
 * so nodes and edges must build those ids alike. Chapter and exploration are only read, and equal
 * input gives equal text.
 */
#include "tools/explore/report.hpp"

#include <map>
#include <set>
#include <utility>

namespace tools::explore {
namespace {

// The .ink line of "=== knot ===" (0 when it cannot be found).
int KnotLine(const BuiltChapter& chapter, const std::string& knot) {
  for (size_t i = 0; i < chapter.SourceLines.size(); ++i) {
    const std::string& line = chapter.SourceLines[i];
    const size_t mark = line.find_first_not_of(" \t");
    // Two equals signs are needed, so a stitch ("= name") is passed over.
    if (mark == std::string::npos || line.compare(mark, 2, "==") != 0) continue;
    size_t name = line.find_first_not_of("= \t", mark);
    if (name == std::string::npos) continue;
    // In "=== function add(x) ===" the name first points at "function" and is moved on to "add". A
    // header with nothing after the word gives npos, which the next test turns away.
    if (line.compare(name, 8, "function") == 0) name = line.find_first_not_of(" \t", name + 8);
    if (name != std::string::npos && line.compare(name, knot.size(), knot) == 0) {
      const size_t after = name + knot.size();
      // The comparison above matches a mere beginning, so the character after the name must end
      // it: looking for "cafe" must not stop at "=== cafe_night ===".
      if (after == line.size() || line[after] == ' ' || line[after] == '=' || line[after] == '(' ||
          line[after] == '\t') {
        return static_cast<int>(i + 1);
      }
    }
  }
  return 0;
}

// Strips blanks at both ends. For a text of just "\n" the last position is npos, and npos - 0 + 1
// wraps round to a length of 0, so the result is empty.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// The path in words, such as: after «Stay» → «Ask». The arrow goes before each choice except the
// first.
std::string Way(const std::vector<std::string>& choices) {
  if (choices.empty()) return "no choice taken";
  std::string way = "after";
  for (size_t i = 0; i < choices.size(); ++i) way += (i ? " → «" : " «") + choices[i] + "»";
  return way;
}

// At most `limit` characters (UTF-8 code points), with "…" when cut.
std::string Shortened(const std::string& text, size_t limit) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. The cut falls where
    // character limit + 1 begins, so no character is split, and a text of exactly `limit`
    // characters is returned whole.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == limit) {
      return text.substr(0, i) + "…";
    }
  }
  return text;
}

// A quoted string for dot. Quotes and backslashes get a backslash, while a line break becomes the
// two characters \n, which dot draws as a new line in the label.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '\n') {
      quoted += "\\n";
      continue;
    }
    quoted += c;
  }
  return quoted + "\"";
}

// Several codes can stand on one source line; the set counts that line once and hands the lines
// out in ascending order.
std::set<int> ShownLines(const BuiltChapter& chapter) {
  std::set<int> lines;
  for (const auto& [code, line] : chapter.CodeLines) lines.insert(line);
  return lines;
}

}  // namespace

LineCount CountLines(const BuiltChapter& chapter, const ChapterExploration& exploration) {
  const std::set<int> shown = ShownLines(chapter);
  LineCount count{0, shown.size()};
  // Adds 1 or 0 for each line, since LinesReached is a set. Going through the shown lines keeps
  // Reached from ever exceeding Total.
  for (int line : shown) count.Reached += exploration.LinesReached.count(line);
  return count;
}

std::string TextReport(const BuiltChapter& chapter, const ChapterExploration& exploration) {
  const LineCount lines = CountLines(chapter, exploration);
  const std::string& source = chapter.SourceName;
  std::string out = chapter.Name + " (" + source + "): " + std::to_string(lines.Reached) + "/" +
                    std::to_string(lines.Total) + " lines reached, " +
                    std::to_string(exploration.KnotsReached.size()) + "/" +
                    std::to_string(chapter.Knots.size()) + " knots, " +
                    std::to_string(exploration.Choices.size()) + " choices, " +
                    std::to_string(exploration.StatesPlayed) + " states played from " +
                    std::to_string(exploration.Starts) + " start" +
                    (exploration.Starts == 1 ? "" : "s") + "\n";
  if (exploration.StatesLeft > 0) {
    out += source + ": warning: the limit of " + std::to_string(exploration.Limit) +
           " states was reached; " + std::to_string(exploration.StatesLeft) +
           " were not played (raise it with --limit)\n";
  }
  for (const std::string& knot : chapter.Knots) {
    if (exploration.KnotsReached.count(knot)) continue;
    // Should the header not be found, the place reads ":0:".
    out += source + ":" + std::to_string(KnotLine(chapter, knot)) + ": knot " + knot +
           " is never reached\n";
  }
  for (int line : ShownLines(chapter)) {
    if (exploration.LinesReached.count(line)) continue;
    // Lines are numbered from 1 and the vector from 0. A number outside the source leaves the text
    // empty instead of reading past the end.
    const std::string text =
        line >= 1 && static_cast<size_t>(line) <= chapter.SourceLines.size()
            ? Trimmed(chapter.SourceLines[static_cast<size_t>(line) - 1])
            : std::string();
    out += source + ":" + std::to_string(line) + ": never reached: " + text + "\n";
  }
  for (const auto& dead : exploration.DeadEnds) {
    // A path that stopped before entering a knot carries the name "(start)", which has no header,
    // so its line is 0.
    out += source + ":" + std::to_string(KnotLine(chapter, dead.Knot)) + ": dead end in " +
           dead.Knot + ": " + dead.Message + " (" + Way(dead.Choices) + ")\n";
  }
  for (const auto& error : exploration.Errors) {
    out += source + ":" + std::to_string(KnotLine(chapter, error.Knot)) + ": error in " +
           error.Knot + ": " + error.Message + " (" + Way(error.Choices) + ")\n";
  }
  for (const auto& [ending, variables] : exploration.Endings) {
    out += "ending " + ending + " sees:";
    if (variables.empty()) out += " no carried variables";
    for (const auto& [name, values] : variables) {
      out += " " + name + "=";
      bool first = true;
      // `first` is true just once, so the values are joined as in b_met=False|True.
      for (const std::string& value : values) out += (std::exchange(first, false) ? "" : "|") + value;
    }
    out += "\n";
  }
  return out;
}

std::string DotGraph(const BuiltChapter& chapter, const ChapterExploration& exploration) {
  const LineCount lines = CountLines(chapter, exploration);
  std::string dot = "digraph " + Quoted(chapter.Name) + " {\n";
  dot += "  graph [fontname=\"DejaVu Sans\", fontsize=12, labelloc=t, label=" +
         Quoted(chapter.SourceName + ": " + std::to_string(lines.Reached) + "/" +
                std::to_string(lines.Total) + " lines reached") +
         "];\n";
  dot += "  node [fontname=\"DejaVu Sans\", fontsize=10];\n  edge [color=gray30];\n";
  std::set<std::string> stops;
  for (const auto& t : exploration.Transitions) {
    // Knots and stops share the To field; a target counts as a stop when it has one of the two
    // fixed names or is a key of Endings.
    if (t.To == "END" || t.To == "(dead end)" || exploration.Endings.count(t.To)) stops.insert(t.To);
  }
  dot += "  \"(start)\" [shape=circle, label=\"\", width=0.2, style=filled, fillcolor=black];\n";
  for (const std::string& knot : chapter.Knots) {
    const bool reached = exploration.KnotsReached.count(knot) > 0;
    // The id has the prefix "k:" and the label has not. An edge that left the prefix out would
    // make dot draw a second, bare node.
    dot += "  " + Quoted("k:" + knot) + " [shape=box, style=\"rounded" +
           (reached ? std::string(",filled\", fillcolor=\"#e8f0fa\"")
                    : std::string(",dashed\", color=gray55, fontcolor=gray45")) +
           ", label=" + Quoted(reached ? knot : knot + "\n(never reached)") + "];\n";
  }
  for (const std::string& stop : stops) {
    const bool dead = stop == "(dead end)";
    dot += "  " + Quoted("s:" + stop) + " [shape=" + (dead ? "octagon, color=red" : "doubleoctagon") +
           ", label=" + Quoted(stop) + "];\n";
  }
  std::map<std::pair<std::string, std::string>, std::string> choiceIds;
  for (const auto& choice : exploration.Choices) {
    // Numbered by the size before the insertion: c:0, c:1 and so on. The same text offered in two
    // knots gets two nodes, as the knot is part of the key.
    const std::string id = "c:" + std::to_string(choiceIds.size());
    choiceIds.emplace(choice, id);
    // Only the label is shortened; the map keeps the full text, which the transitions are looked
    // up by.
    dot += "  " + Quoted(id) + " [shape=ellipse, fontsize=9, label=" +
           Quoted(Shortened(choice.second, 36)) + "];\n";
    dot += "  " + Quoted(choice.first == "(start)" ? "(start)" : "k:" + choice.first) + " -> " +
           Quoted(id) + " [arrowhead=none, style=dotted];\n";
  }
  // Gives a transition's end the id its node was declared with above.
  const auto node = [&](const std::string& name) {
    if (name == "(start)") return std::string("\"(start)\"");
    return Quoted((stops.count(name) ? "s:" : "k:") + name);
  };
  for (const auto& t : exploration.Transitions) {
    const auto choice = choiceIds.find({t.From, t.Choice});
    // With no choice taken since From was entered, the edge leaves the knot itself; otherwise it
    // leaves the choice, which a dotted line already ties to its knot.
    const std::string from = t.Choice.empty() || choice == choiceIds.end()
                                 ? node(t.From)
                                 : Quoted(choice->second);
    dot += "  " + from + " -> " + node(t.To) + ";\n";
  }
  return dot + "}\n";
}

}  // namespace tools::explore
