// Reads ink's compiled JSON into the flat model.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "ink/runtime/model.hpp"
#include "ink/story.hpp"

namespace ink::runtime {
namespace {

using Json = nlohmann::ordered_json;

struct NameCode {
  const char* name;
  uint8_t code;
};

constexpr NameCode kCommands[] = {
    {"ev", uint8_t(Cmd::EvalStart)}, {"out", uint8_t(Cmd::EvalOutput)},
    {"/ev", uint8_t(Cmd::EvalEnd)}, {"du", uint8_t(Cmd::Duplicate)},
    {"pop", uint8_t(Cmd::PopEvaluatedValue)}, {"~ret", uint8_t(Cmd::PopFunction)},
    {"->->", uint8_t(Cmd::PopTunnel)}, {"str", uint8_t(Cmd::BeginString)},
    {"/str", uint8_t(Cmd::EndString)}, {"nop", uint8_t(Cmd::NoOp)},
    {"choiceCnt", uint8_t(Cmd::ChoiceCount)}, {"turn", uint8_t(Cmd::Turns)},
    {"turns", uint8_t(Cmd::TurnsSince)}, {"readc", uint8_t(Cmd::ReadCount)},
    {"rnd", uint8_t(Cmd::Random)}, {"srnd", uint8_t(Cmd::SeedRandom)},
    {"visit", uint8_t(Cmd::VisitIndex)}, {"seq", uint8_t(Cmd::SequenceShuffleIndex)},
    {"thread", uint8_t(Cmd::StartThread)}, {"done", uint8_t(Cmd::Done)},
    {"end", uint8_t(Cmd::End)}, {"listInt", uint8_t(Cmd::ListFromInt)},
    {"range", uint8_t(Cmd::ListRange)}, {"lrnd", uint8_t(Cmd::ListRandom)},
    {"#", uint8_t(Cmd::BeginTag)}, {"/#", uint8_t(Cmd::EndTag)},
};

constexpr NameCode kNatives[] = {
    {"+", uint8_t(Native::Add)}, {"-", uint8_t(Native::Subtract)},
    {"/", uint8_t(Native::Divide)}, {"*", uint8_t(Native::Multiply)},
    {"%", uint8_t(Native::Mod)}, {"_", uint8_t(Native::Negate)},
    {"==", uint8_t(Native::Equal)}, {">", uint8_t(Native::Greater)},
    {"<", uint8_t(Native::Less)}, {">=", uint8_t(Native::GreaterOrEqual)},
    {"<=", uint8_t(Native::LessOrEqual)}, {"!=", uint8_t(Native::NotEqual)},
    {"!", uint8_t(Native::Not)}, {"&&", uint8_t(Native::And)}, {"||", uint8_t(Native::Or)},
    {"MIN", uint8_t(Native::Min)}, {"MAX", uint8_t(Native::Max)},
    {"POW", uint8_t(Native::Pow)}, {"FLOOR", uint8_t(Native::Floor)},
    {"CEILING", uint8_t(Native::Ceiling)}, {"INT", uint8_t(Native::Int)},
    {"FLOAT", uint8_t(Native::Float)}, {"?", uint8_t(Native::Has)},
    {"!?", uint8_t(Native::Hasnt)}, {"L^", uint8_t(Native::Intersect)},
    {"LIST_MIN", uint8_t(Native::ListMin)}, {"LIST_MAX", uint8_t(Native::ListMax)},
    {"LIST_ALL", uint8_t(Native::ListAll)}, {"LIST_COUNT", uint8_t(Native::ListCount)},
    {"LIST_VALUE", uint8_t(Native::ListValue)}, {"LIST_INVERT", uint8_t(Native::ListInvert)},
};

[[noreturn]] void Fail(const std::string& what) {
  throw StoryError("Malformed story JSON: " + what);
}

class Loader {
 public:
  explicit Loader(Model& m) : m_(m) {}

  int LoadContainer(const Json& array, int parent, int indexInParent, const std::string& name,
                    int depth) {
    if (depth > kMaxNesting) Fail("containers nested too deeply");
    if (!array.is_array()) Fail("a container is not an array");
    int ci = static_cast<int>(m_.containers.size());
    m_.containers.emplace_back();
    int oi = static_cast<int>(m_.objs.size());
    m_.objs.emplace_back();
    {
      Obj& o = m_.objs[oi];
      o.type = ObjType::Container;
      o.container = ci;
      o.parent = parent;
      o.indexInParent = indexInParent;
    }
    {
      Container& c = m_.containers[ci];
      c.obj = oi;
      c.parent = parent;
      c.indexInParent = indexInParent;
      c.name = name;
    }
    size_t n = array.size();
    const Json* terminator = n > 0 ? &array[n - 1] : nullptr;
    size_t count = n > 0 ? n - 1 : 0;
    if (terminator && terminator->is_object()) {
      auto it = terminator->find("#n");
      if (it != terminator->end() && it->is_string()) m_.containers[ci].name = it->get<std::string>();
      auto f = terminator->find("#f");
      if (f != terminator->end() && f->is_number_integer()) {
        m_.containers[ci].flags = static_cast<uint8_t>(f->get<int64_t>() & 7);
      }
    } else if (terminator && !terminator->is_null()) {
      Fail("a container does not end in null or an object");
    }
    for (size_t i = 0; i < count; ++i) {
      int child = LoadObject(array[i], ci, static_cast<int>(i), depth);
      m_.containers[ci].content.push_back(child);
      const Obj& co = m_.objs[child];
      if (co.type == ObjType::Container && !m_.containers[co.container].name.empty()) {
        m_.containers[ci].named.emplace_back(m_.containers[co.container].name, co.container);
      }
    }
    if (terminator && terminator->is_object()) {
      for (auto it = terminator->begin(); it != terminator->end(); ++it) {
        if (it.key() == "#f" || it.key() == "#n") continue;
        if (!it.value().is_array()) Fail("named content '" + it.key() + "' is not a container");
        int child = LoadContainer(it.value(), ci, -1, it.key(), depth + 1);
        m_.containers[ci].named.emplace_back(it.key(), m_.objs[child].container);
      }
    }
    return oi;
  }

  int LoadObject(const Json& j, int parent, int index, int depth) {
    if (j.is_array()) return LoadContainer(j, parent, index, std::string(), depth + 1);
    int oi = static_cast<int>(m_.objs.size());
    m_.objs.emplace_back();
    Obj o;
    o.parent = parent;
    o.indexInParent = index;
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (!s.empty() && s[0] == '^') {
        o.type = ObjType::Value;
        o.value = Value(s.substr(1));
      } else if (s == "\n") {
        o.type = ObjType::Value;
        o.value = Value(std::string("\n"));
      } else if (s == "<>") {
        o.type = ObjType::Glue;
      } else if (s == "void") {
        o.type = ObjType::Void;
      } else {
        bool found = false;
        for (const auto& c : kCommands) {
          if (s == c.name) {
            o.type = ObjType::Control;
            o.code = c.code;
            found = true;
            break;
          }
        }
        if (!found) {
          for (const auto& c : kNatives) {
            if (s == c.name) {
              o.type = ObjType::Native;
              o.code = c.code;
              found = true;
              break;
            }
          }
        }
        if (!found) Fail("unknown content '" + s + "'");
      }
    } else if (j.is_boolean()) {
      o.type = ObjType::Value;
      o.value = Value(j.get<bool>());
    } else if (j.is_number_integer()) {
      o.type = ObjType::Value;
      o.value = Value(static_cast<int>(j.get<int64_t>()));
    } else if (j.is_number_float()) {
      o.type = ObjType::Value;
      o.value = Value(static_cast<float>(j.get<double>()));
    } else if (j.is_object()) {
      LoadDictionary(j, o);
    } else {
      Fail("unexpected content");
    }
    m_.objs[oi] = std::move(o);
    return oi;
  }

  static std::string Str(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) Fail(std::string("'") + key + "' is not a string");
    return it->get<std::string>();
  }
  static bool Flag(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
  }

  void LoadDictionary(const Json& j, Obj& o) {
    if (j.contains("^->")) {
      o.type = ObjType::Value;
      o.value = Value::DivertTarget(Str(j, "^->"));
    } else if (j.contains("^var")) {
      o.type = ObjType::Value;
      int ci = -1;
      auto it = j.find("ci");
      if (it != j.end() && it->is_number_integer()) ci = static_cast<int>(it->get<int64_t>());
      o.value = Value::VariablePointer(Str(j, "^var"), ci);
    } else if (j.contains("->") || j.contains("f()") || j.contains("->t->") || j.contains("x()")) {
      o.type = ObjType::Divert;
      if (j.contains("->")) {
        o.code = uint8_t(DivertKind::Plain);
        o.text = Str(j, "->");
      } else if (j.contains("f()")) {
        o.code = uint8_t(DivertKind::Function);
        o.text = Str(j, "f()");
      } else if (j.contains("->t->")) {
        o.code = uint8_t(DivertKind::Tunnel);
        o.text = Str(j, "->t->");
      } else {
        o.code = uint8_t(DivertKind::External);
        o.text = Str(j, "x()");
        auto it = j.find("exArgs");
        if (it != j.end() && it->is_number_integer()) o.args = static_cast<int>(it->get<int64_t>());
      }
      o.variableTarget = Flag(j, "var");
      o.conditional = Flag(j, "c");
    } else if (j.contains("*")) {
      o.type = ObjType::ChoicePoint;
      o.text = Str(j, "*");
      auto it = j.find("flg");
      if (it != j.end() && it->is_number_integer()) o.code = static_cast<uint8_t>(it->get<int64_t>());
    } else if (j.contains("VAR?")) {
      o.type = ObjType::VarRef;
      o.text = Str(j, "VAR?");
    } else if (j.contains("CNT?")) {
      o.type = ObjType::ReadCount;
      o.text = Str(j, "CNT?");
    } else if (j.contains("VAR=") || j.contains("temp=")) {
      o.type = ObjType::VarAssign;
      o.isGlobal = j.contains("VAR=");
      o.text = Str(j, o.isGlobal ? "VAR=" : "temp=");
      o.reassign = Flag(j, "re");
    } else if (j.contains("#")) {
      o.type = ObjType::Tag;
      o.text = Str(j, "#");
    } else if (j.contains("list")) {
      o.type = ObjType::Value;
      o.value = LoadListValue(j);
    } else {
      Fail("unknown object " + j.dump().substr(0, 80));
    }
  }

  Value LoadListValue(const Json& j) const {
    InkList list;
    const Json& items = j["list"];
    if (!items.is_object()) Fail("a list value has no items");
    for (auto it = items.begin(); it != items.end(); ++it) {
      const std::string& full = it.key();
      auto dot = full.find('.');
      if (dot == std::string::npos || !it.value().is_number_integer()) Fail("bad list item " + full);
      list.Items.push_back(
          {full.substr(0, dot), full.substr(dot + 1), static_cast<int>(it.value().get<int64_t>())});
    }
    auto origins = j.find("origins");
    if (origins != j.end() && origins->is_array()) {
      for (const auto& o : *origins) {
        if (o.is_string()) list.Origins.push_back(o.get<std::string>());
      }
    }
    return Value(std::move(list));
  }

 private:
  Model& m_;
};

void BuildPaths(Model& m) {
  for (size_t ci = 0; ci < m.containers.size(); ++ci) {
    Container& c = m.containers[ci];
    if (c.parent < 0) {
      c.path.clear();
    } else {
      const Container& p = m.containers[c.parent];
      std::string component = !c.name.empty() ? c.name : std::to_string(c.indexInParent);
      c.path = p.path.empty() ? component : p.path + "." + component;
    }
    m.containerByPath.emplace(c.path, static_cast<int>(ci));
  }
}

}  // namespace

int JsonNestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

Model LoadModel(std::string_view json) {
  if (json.size() >= 3 && static_cast<unsigned char>(json[0]) == 0xEF &&
      static_cast<unsigned char>(json[1]) == 0xBB && static_cast<unsigned char>(json[2]) == 0xBF) {
    json.remove_prefix(3);
  }
  if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    throw StoryError("Story JSON is empty");
  }
  if (JsonNestingDepth(json) > kMaxNesting) throw StoryError("Story JSON nests containers too deeply");
  Json doc;
  try {
    doc = Json::parse(json.begin(), json.end());
  } catch (const std::exception& e) {
    throw StoryError(std::string("Story JSON could not be parsed: ") + e.what());
  }
  if (!doc.is_object()) throw StoryError("Story JSON is not an object with an inkVersion and a root");
  auto version = doc.find("inkVersion");
  if (version == doc.end() || !version->is_number_integer()) Fail("no inkVersion");
  Model m;
  m.formatVersion = static_cast<int>(version->get<int64_t>());
  if (m.formatVersion > 21) {
    throw StoryError("Version of ink used to build story (" + std::to_string(m.formatVersion) +
                     ") is newer than the runtime supports (21)");
  }
  if (m.formatVersion < 19) {
    throw StoryError("Version of ink used to build story (" + std::to_string(m.formatVersion) +
                     ") is too old to be loaded (needs 19 or later)");
  }
  auto root = doc.find("root");
  if (root == doc.end() || !root->is_array()) Fail("no root container");
  m.objs.reserve(4096);
  Loader loader(m);
  loader.LoadContainer(*root, -1, -1, std::string(), 0);
  auto lists = doc.find("listDefs");
  if (lists != doc.end() && lists->is_object()) {
    for (auto it = lists->begin(); it != lists->end(); ++it) {
      ListDefinition def;
      def.name = it.key();
      if (!it.value().is_object()) Fail("list definition " + it.key() + " is not an object");
      for (auto item = it.value().begin(); item != it.value().end(); ++item) {
        if (!item.value().is_number_integer()) Fail("list item " + item.key() + " has no value");
        def.items.emplace_back(item.key(), static_cast<int>(item.value().get<int64_t>()));
      }
      m.lists.push_back(std::move(def));
    }
  }
  BuildPaths(m);
  return m;
}

namespace {

bool IsIndex(std::string_view s) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

Resolved ResolvePath(const Model& m, std::string_view path, int from) {
  Resolved r;
  int current = 0;  // object index
  bool relative = !path.empty() && path[0] == '.';
  if (relative) {
    path.remove_prefix(1);
    current = from;
  } else {
    current = m.containers[0].obj;
  }
  bool lastWasIndex = false;
  int lastIndex = 0;
  int lastContainer = -1;
  while (true) {
    size_t dot = path.find('.');
    std::string_view comp = path.substr(0, dot);
    const Obj& cur = m.objs[current];
    if (comp == "^") {
      if (cur.parent < 0) {
        r.approximate = true;
        break;
      }
      current = m.containers[cur.parent].obj;
      lastWasIndex = false;
    } else {
      if (cur.type != ObjType::Container) {
        r.approximate = true;
        break;
      }
      const Container& c = m.containers[cur.container];
      if (IsIndex(comp)) {
        int idx = std::stoi(std::string(comp));
        lastWasIndex = true;
        lastIndex = idx;
        lastContainer = cur.container;
        if (idx >= static_cast<int>(c.content.size())) {
          if (dot == std::string_view::npos) {
            // Pointing just past an element: a valid position with no object.
            r.obj = -1;
            r.pointer = {cur.container, idx};
            return r;
          }
          r.approximate = true;
          break;
        }
        current = c.content[idx];
      } else {
        int child = c.NamedChild(comp);
        if (child < 0) {
          r.approximate = true;
          break;
        }
        current = m.containers[child].obj;
        lastWasIndex = false;
      }
    }
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  if (r.approximate) {
    r.obj = -1;
    return r;
  }
  r.obj = current;
  const Obj& o = m.objs[current];
  if (lastWasIndex) {
    r.pointer = {lastContainer, lastIndex};
  } else if (o.type == ObjType::Container) {
    r.pointer = {o.container, -1};
  } else {
    r.pointer = {o.parent, o.indexInParent};
  }
  return r;
}

std::string PointerPath(const Model& m, const Pointer& p) {
  if (p.IsNull()) return std::string();
  const Container& c = m.containers[p.container];
  if (p.index < 0) return c.path;
  std::string component;
  if (p.index < static_cast<int>(c.content.size())) {
    const Obj& o = m.objs[c.content[p.index]];
    if (o.type == ObjType::Container && !m.containers[o.container].name.empty()) {
      component = m.containers[o.container].name;
    }
  }
  if (component.empty()) component = std::to_string(p.index);
  return c.path.empty() ? component : c.path + "." + component;
}

}  // namespace ink::runtime
