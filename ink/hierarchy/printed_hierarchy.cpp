/*
 * Turns compiled story JSON into indented text and takes such lines apart again. PrintHierarchy
 * checks the document, then walks it by mutual recursion: PrintContainer writes a head line and
 * hands its children to PrintElement, which calls back for nested arrays. All output passes
 * through Line, whose two-space indent and ": " separator ParsePrintedLine relies on. PrintedText
 * then decodes the quoted texts that Quote wrote. The ordered JSON type keeps named content in
 * document order.
 */
#include "ink/hierarchy/printed_hierarchy.hpp"

#include <array>
#include <nlohmann/json.hpp>

namespace ink {
namespace {

using Json = nlohmann::ordered_json;

// A command missing from this table is not refused; it prints as "native" instead.
constexpr std::array<std::string_view, 26> kControlCommands = {
    "ev",      "/ev",       "out",  "pop",   "->->",  "~ret",  "du",     "str",  "/str",
    "nop",     "choiceCnt", "turn", "turns", "visit", "seq",   "thread", "done", "end",
    "listInt", "range",     "lrnd", "#",     "/#",    "readc", "srnd",   "rnd"};

bool IsControlCommand(const std::string& s) {
  for (auto name : kControlCommands) {
    if (s == name) return true;
  }
  return false;
}

// JSON escaping keeps a text with line breaks on one output line. The replace handler puts U+FFFD
// in place of invalid UTF-8, where the default handler would throw.
std::string Quote(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Compact(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Line(std::string& out, int depth, const std::string& key, const std::string& object) {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += key;
  out += ": ";
  out += object;
  out += '\n';
}

// A string prints bare, without quotes; any other value prints as compact JSON.
std::string PathText(const Json& value) {
  return value.is_string() ? value.get<std::string>() : Compact(value);
}

std::string DescribeObject(const Json& o) {
  auto has = [&](const char* k) { return o.contains(k); };
  auto flagWord = [&](const char* k, const char* word) {
    // Indexing a const object by an absent key is undefined, so `contains` comes first. {"->":
    // "knot", "c": true} gives "divert -> knot conditional"; a false or non-boolean "c" adds
    // nothing.
    return (o.contains(k) && o[k].is_boolean() && o[k].get<bool>()) ? std::string(" ") + word
                                                                    : std::string();
  };
  // The first key that matches decides the kind, so the order of these checks matters for an
  // object holding several of them.
  if (has("^->")) return "divert target -> " + PathText(o["^->"]);
  if (has("^var")) {
    std::string context = o.contains("ci") ? Compact(o["ci"]) : "-1";
    return "variable pointer " + PathText(o["^var"]) + " context " + context;
  }
  if (has("->"))
    return "divert -> " + PathText(o["->"]) + flagWord("c", "conditional") +
           flagWord("var", "variable");
  if (has("f()"))
    return "divert -> " + PathText(o["f()"]) + flagWord("c", "conditional") +
           flagWord("var", "variable") + " pushes function";
  if (has("->t->"))
    return "divert -> " + PathText(o["->t->"]) + flagWord("c", "conditional") +
           flagWord("var", "variable") + " pushes tunnel";
  if (has("x()")) {
    std::string args = o.contains("exArgs") ? Compact(o["exArgs"]) : "0";
    return "external " + PathText(o["x()"]) + " args " + args;
  }
  if (has("*")) {
    std::string flags = o.contains("flg") ? Compact(o["flg"]) : "0";
    return "choice -> " + PathText(o["*"]) + " flags " + flags;
  }
  if (has("VAR?")) return "get " + PathText(o["VAR?"]);
  if (has("CNT?")) return "read count " + PathText(o["CNT?"]);
  if (has("VAR="))
    return "set global " + PathText(o["VAR="]) + (o.contains("re") ? " reassign" : "");
  if (has("temp="))
    return "set temporary " + PathText(o["temp="]) + (o.contains("re") ? " reassign" : "");
  if (has("#") && o["#"].is_string()) return "tag " + Quote(o["#"].get<std::string>());
  if (has("list")) return "list " + Compact(o);
  return "object " + Compact(o);
}

// Declared ahead because the two printers call each other.
void PrintElement(std::string& out, int depth, const std::string& key, const Json& element);

void PrintContainer(std::string& out, int depth, const std::string& key, const Json& array) {
  // Printing recurses once a level; a story nested deeper than any script is written stops here
  // instead of exhausting the stack.
  if (depth > kMaxPrintedDepth) {
    // The root is depth 0, so a container at depth 1000 still prints and one at 1001 throws.
    throw HierarchyError("The compiled story nests containers more than " +
                         std::to_string(kMaxPrintedDepth) + " levels deep");
  }
  const Json* terminal = nullptr;
  size_t count = array.size();
  // A closing object or null is the container's trailer, not an indexed child: ["^Hi", "\n", null]
  // has count 2 and prints children 0 and 1. With any other last element, all of them print by
  // index.
  if (count > 0 && (array.back().is_object() || array.back().is_null())) {
    terminal = &array.back();
    --count;
  }
  std::string head = "container";
  if (terminal && terminal->is_object()) {
    if (terminal->contains("#n")) head += " name " + PathText((*terminal)["#n"]);
    if (terminal->contains("#f")) head += " flags " + Compact((*terminal)["#f"]);
  }
  Line(out, depth, key, head);
  for (size_t i = 0; i < count; ++i) PrintElement(out, depth + 1, std::to_string(i), array[i]);
  if (terminal && terminal->is_object()) {
    for (const auto& [name, value] : terminal->items()) {
      // Already written in the head line.
      if (name == "#n" || name == "#f") continue;
      PrintElement(out, depth + 1, name, value);
    }
  }
}

void PrintElement(std::string& out, int depth, const std::string& key, const Json& element) {
  if (element.is_array()) {
    PrintContainer(out, depth, key, element);
    return;
  }
  if (element.is_string()) {
    const auto& s = element.get_ref<const std::string&>();
    // Tested first, so the text "^ev" prints as the quoted text "ev" and is not taken for the
    // command.
    if (!s.empty() && s[0] == '^') {
      Line(out, depth, key, Quote(s.substr(1)));
    } else if (s == "\n") {
      Line(out, depth, key, "newline");
    } else if (s == "<>") {
      Line(out, depth, key, "glue");
    } else if (s == "void") {
      Line(out, depth, key, "void");
    } else if (IsControlCommand(s)) {
      Line(out, depth, key, "control " + s);
    } else {
      Line(out, depth, key, "native " + s);
    }
    return;
  }
  if (element.is_boolean())
    return Line(out, depth, key, std::string("bool ") + (element.get<bool>() ? "true" : "false"));
  // True for unsigned numbers too; 1.0 is stored as a float and prints as "float 1.0".
  if (element.is_number_integer()) return Line(out, depth, key, "int " + Compact(element));
  if (element.is_number_float()) return Line(out, depth, key, "float " + Compact(element));
  if (element.is_null()) return Line(out, depth, key, "null");
  if (element.is_object()) return Line(out, depth, key, DescribeObject(element));
  Line(out, depth, key, "object " + Compact(element));
}

}  // namespace

std::string PrintHierarchy(std::string_view compiledJson) {
  if (compiledJson.substr(0, 3) == "\xEF\xBB\xBF") compiledJson.remove_prefix(3);
  Json document;
  try {
    // Parser errors are rethrown as HierarchyError, so callers need not know the JSON library.
    document = Json::parse(compiledJson);
  } catch (const Json::exception& e) {
    throw HierarchyError(std::string("The compiled story is not JSON: ") + e.what());
  }
  if (!document.is_object() || !document.contains("root") || !document["root"].is_array()) {
    throw HierarchyError("The compiled story has no root container");
  }
  std::string out;
  if (document.contains("inkVersion")) Line(out, 0, "inkVersion", Compact(document["inkVersion"]));
  PrintContainer(out, 0, "root", document["root"]);
  if (document.contains("listDefs") && document["listDefs"].is_object()) {
    const auto& lists = document["listDefs"];
    Line(out, 0, "listDefs", "lists " + std::to_string(lists.size()));
    for (const auto& [name, value] : lists.items()) Line(out, 1, name, "list " + Compact(value));
  }
  return out;
}

// Splits at the first ": " after the indent, so the object may contain more of them: `  0: "a: b"`
// gives Depth 1, Key `0` and Object `"a: b"`. A trailing carriage return is dropped first.
std::optional<PrintedLine> ParsePrintedLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t spaces = 0;
  while (spaces < line.size() && line[spaces] == ' ') ++spaces;
  if (spaces % 2 != 0) return std::nullopt;
  auto separator = line.find(": ", spaces);
  // An empty key is refused, but an empty object is accepted.
  if (separator == std::string_view::npos || separator == spaces) return std::nullopt;
  PrintedLine parsed;
  parsed.Depth = static_cast<int>(spaces / 2);
  parsed.Key = std::string(line.substr(spaces, separator - spaces));
  parsed.Object = std::string(line.substr(separator + 2));
  return parsed;
}

// Only an object opening with a quote is parsed; a broken string, such as one with no closing
// quote, gives nullopt instead of an exception.
std::optional<std::string> PrintedText(const PrintedLine& line) {
  if (line.Object.empty() || line.Object.front() != '"') return std::nullopt;
  try {
    auto value = Json::parse(line.Object);
    if (value.is_string()) return value.get<std::string>();
  } catch (const Json::exception&) {
  }
  return std::nullopt;
}

}  // namespace ink
