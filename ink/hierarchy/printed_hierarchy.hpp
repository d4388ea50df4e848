#pragma once
// The printed hierarchy of a compiled story: a plain-text dump of its content, one object a line,
// that authoring tools walk instead of the JSON itself.
//
// Format (UTF-8, lines end with "\n"):
//
//   <indent><key>: <object>
//
// - indent: two spaces per level. The top level holds "inkVersion", "root" and "listDefs".
// - key: the object's index in its container, or the name under which the container's named
//   content holds it. Together the keys of a line and of its enclosing lines give the object's
//   place in the JSON: a decimal key is an array index, any other key a name in the container's
//   trailing object (for the top level: a member of the document).
// - object, one of:
//     "text"                       a text (the JSON string without its leading "^"), quoted and
//                                  escaped as a JSON string; non-ASCII letters stay as they are
//     newline | glue | void        "\n", "<>", "void"
//     control <name>               a control command: ev, /ev, str, /str, out, pop, #, /#, ...
//     native <name>                a native function: +, ==, !, MIN, LIST_VALUE, ...
//     int <n> | float <x> | bool <true|false>
//     divert -> <path>[ conditional][ variable][ pushes <kind>]
//                                  {"->": ...}, {"f()": ...} (kind function), {"->t->": ...}
//                                  (kind tunnel); "variable" when the target is a variable name
//     external <name> args <n>     {"x()": name, "exArgs": n}
//     divert target -> <path>      {"^->": path}
//     variable pointer <name> context <n>
//     choice -> <path> flags <n>   {"*": path, "flg": n}
//     get <name>                   {"VAR?": name}
//     read count <path>            {"CNT?": path}
//     set global <name>[ reassign] {"VAR=": name}; set temporary <name>[ reassign] for {"temp=":
//     name} tag "text"                   a tag of the older form {"#": text} list <json> a list
//     value, compact JSON container[ name <n>][ flags <f>]
//                                  a container; its content follows on the lines below, one level
//                                  deeper: first its elements by index, then its named content in
//                                  document order
//     lists <n>                    "listDefs": the list definitions follow one level deeper as
//                                  "<list name>: list <json>"
//     null                         a null element inside a container
//     object <json>                anything else, compact JSON
// - "inkVersion: <n>" is the first line.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ink {

class HierarchyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Containers nested deeper than this are refused (a script's logic nests a few dozen at most).
inline constexpr int kMaxPrintedDepth = 1000;

// The printed hierarchy of a compiled story (a leading byte-order mark is ignored).
// Throws HierarchyError when the text is not JSON, has no "root" container or nests containers
// more than kMaxPrintedDepth levels deep.
std::string PrintHierarchy(std::string_view compiledJson);

// One line of the printed hierarchy taken apart.
struct PrintedLine {
  int Depth = 0;
  std::string Key;
  std::string Object;
};

// Nullopt for a line that does not follow the format above.
std::optional<PrintedLine> ParsePrintedLine(std::string_view line);

// The text of a line whose object is a quoted text; nullopt for any other object.
std::optional<std::string> PrintedText(const PrintedLine& line);

}  // namespace ink
