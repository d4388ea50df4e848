// Reads ink's compiled JSON into the flat model.
// Sections (search for "[SECTION]"): names and keys; the loader; the story file; paths.
#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>

#include "ink/runtime/json_reader.hpp"
#include "ink/runtime/model.hpp"
#include "ink/story.hpp"

namespace ink::runtime {
namespace {

// [SECTION] Names of commands and keys
struct NameCode {
  const char* name;
  uint8_t code;
};

constexpr NameCode kCommands[] = {
    {"ev", uint8_t(Cmd::EvalStart)},
    {"out", uint8_t(Cmd::EvalOutput)},
    {"/ev", uint8_t(Cmd::EvalEnd)},
    {"du", uint8_t(Cmd::Duplicate)},
    {"pop", uint8_t(Cmd::PopEvaluatedValue)},
    {"~ret", uint8_t(Cmd::PopFunction)},
    {"->->", uint8_t(Cmd::PopTunnel)},
    {"str", uint8_t(Cmd::BeginString)},
    {"/str", uint8_t(Cmd::EndString)},
    {"nop", uint8_t(Cmd::NoOp)},
    {"choiceCnt", uint8_t(Cmd::ChoiceCount)},
    {"turn", uint8_t(Cmd::Turns)},
    {"turns", uint8_t(Cmd::TurnsSince)},
    {"readc", uint8_t(Cmd::ReadCount)},
    {"rnd", uint8_t(Cmd::Random)},
    {"srnd", uint8_t(Cmd::SeedRandom)},
    {"visit", uint8_t(Cmd::VisitIndex)},
    {"seq", uint8_t(Cmd::SequenceShuffleIndex)},
    {"thread", uint8_t(Cmd::StartThread)},
    {"done", uint8_t(Cmd::Done)},
    {"end", uint8_t(Cmd::End)},
    {"listInt", uint8_t(Cmd::ListFromInt)},
    {"range", uint8_t(Cmd::ListRange)},
    {"lrnd", uint8_t(Cmd::ListRandom)},
    {"#", uint8_t(Cmd::BeginTag)},
    {"/#", uint8_t(Cmd::EndTag)},
};

constexpr NameCode kNatives[] = {
    {"+", uint8_t(Native::Add)},
    {"-", uint8_t(Native::Subtract)},
    {"/", uint8_t(Native::Divide)},
    {"*", uint8_t(Native::Multiply)},
    {"%", uint8_t(Native::Mod)},
    {"_", uint8_t(Native::Negate)},
    {"==", uint8_t(Native::Equal)},
    {">", uint8_t(Native::Greater)},
    {"<", uint8_t(Native::Less)},
    {">=", uint8_t(Native::GreaterOrEqual)},
    {"<=", uint8_t(Native::LessOrEqual)},
    {"!=", uint8_t(Native::NotEqual)},
    {"!", uint8_t(Native::Not)},
    {"&&", uint8_t(Native::And)},
    {"||", uint8_t(Native::Or)},
    {"MIN", uint8_t(Native::Min)},
    {"MAX", uint8_t(Native::Max)},
    {"POW", uint8_t(Native::Pow)},
    {"FLOOR", uint8_t(Native::Floor)},
    {"CEILING", uint8_t(Native::Ceiling)},
    {"INT", uint8_t(Native::Int)},
    {"FLOAT", uint8_t(Native::Float)},
    {"?", uint8_t(Native::Has)},
    {"!?", uint8_t(Native::Hasnt)},
    {"L^", uint8_t(Native::Intersect)},
    {"LIST_MIN", uint8_t(Native::ListMin)},
    {"LIST_MAX", uint8_t(Native::ListMax)},
    {"LIST_ALL", uint8_t(Native::ListAll)},
    {"LIST_COUNT", uint8_t(Native::ListCount)},
    {"LIST_VALUE", uint8_t(Native::ListValue)},
    {"LIST_INVERT", uint8_t(Native::ListInvert)},
};

struct Scalar {
  enum class Kind : uint8_t {
    Null,
    String,
    Integer,
    Real,
    Bool,
    ListItems,
    Strings
  } kind = Kind::Null;
  std::string text;
  int64_t integer = 0;
  double real = 0;
  bool flag = false;
  std::vector<std::pair<std::string, int64_t>> items;
  std::vector<std::string> strings;
};

// An object met inside a container: the container's final dictionary or a content object.
struct PendingObject {
  std::vector<std::pair<std::string, Scalar>> fields;  // the first `count` are in use
  size_t count = 0;
  std::vector<std::pair<std::string, int>> namedChildren;  // name -> container
  void Reset() {
    count = 0;
    namedChildren.clear();
  }
  Scalar& Add(const std::string& key) {
    if (count == fields.size()) fields.emplace_back();
    fields[count].first = key;
    return fields[count++].second;
  }
  const Scalar* Find(std::string_view key) const {
    for (size_t i = 0; i < count; ++i) {
      if (fields[i].first == key) return &fields[i].second;
    }
    return nullptr;
  }
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
};

// The key that says what a content object is, as a bit, so that one pass over the keys suffices.
enum KeyBit : uint32_t {
  kDivertTargetKey = 1u << 0,
  kVarPointerKey = 1u << 1,
  kDivertKey = 1u << 2,
  kFunctionKey = 1u << 3,
  kTunnelKey = 1u << 4,
  kExternalKey = 1u << 5,
  kChoiceKey = 1u << 6,
  kVarRefKey = 1u << 7,
  kCountKey = 1u << 8,
  kGlobalAssignKey = 1u << 9,
  kTempAssignKey = 1u << 10,
  kTagKey = 1u << 11,
  kListKey = 1u << 12,
};

uint32_t KeyBitOf(const std::string& k) {
  switch (k.size()) {
    case 1:
      return k[0] == '*' ? kChoiceKey : k[0] == '#' ? kTagKey : 0u;
    case 2:
      return k == "->" ? kDivertKey : 0u;
    case 3:
      return k == "^->"   ? kDivertTargetKey
             : k == "f()" ? kFunctionKey
             : k == "x()" ? kExternalKey
                          : 0u;
    case 4:
      if (k == "^var") return kVarPointerKey;
      if (k == "VAR?") return kVarRefKey;
      if (k == "CNT?") return kCountKey;
      if (k == "VAR=") return kGlobalAssignKey;
      if (k == "list") return kListKey;
      return 0u;
    case 5:
      return k == "->t->" ? kTunnelKey : k == "temp=" ? kTempAssignKey : 0u;
    default:
      return 0u;
  }
}

// Control commands and operators by name, bucketed by first character.
bool LookUpName(std::string_view name, Obj& o) {
  struct Entry {
    std::string_view name;
    ObjType type;
    uint8_t code;
  };
  static const auto* buckets = [] {
    auto* b = new std::array<std::vector<Entry>, 256>();
    for (const auto& c : kCommands)
      (*b)[static_cast<unsigned char>(c.name[0])].push_back({c.name, ObjType::Control, c.code});
    for (const auto& n : kNatives)
      (*b)[static_cast<unsigned char>(n.name[0])].push_back({n.name, ObjType::Native, n.code});
    return b;
  }();
  if (name.empty()) return false;
  for (const auto& e : (*buckets)[static_cast<unsigned char>(name[0])]) {
    if (e.name == name) {
      o.type = e.type;
      o.code = e.code;
      return true;
    }
  }
  return false;
}

// [SECTION] The loader: containers, objects, list definitions
class Loader {
 public:
  Loader(Model& m, JsonReader& r) : m_(m), r_(r) {}

  int LoadContainer(int parent, int indexInParent, const std::string& name, int depth) {
    if (depth > kMaxNesting) r_.Fail("containers nested too deeply");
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
    r_.Expect('[');
    if (r_.TryConsume(']')) return oi;
    // Children gather on shared stacks and move into the container once it is complete.
    const size_t contentStart = contentScratch_.size();
    const size_t namedStart = namedScratch_.size();
    int index = 0;
    for (;;) {
      char c = r_.Peek();
      if (c == 'n') {
        r_.ReadNull();
        if (!r_.TryConsume(']')) Fail("null inside a container");
        break;
      }
      if (c == '{') {
        if (pending_.size() <= static_cast<size_t>(depth))
          pending_.resize(static_cast<size_t>(depth) + 1);
        PendingObject& pending = pending_[static_cast<size_t>(depth)];
        ReadObject(pending, ci, depth);
        if (r_.TryConsume(']')) {
          ApplyTerminator(ci, pending);
          break;
        }
        if (!pending.namedChildren.empty()) Fail("named content inside a content object");
        int child = static_cast<int>(m_.objs.size());
        m_.objs.emplace_back();
        Obj o;
        o.parent = ci;
        o.indexInParent = index;
        BuildObject(pending, o);
        m_.objs[child] = std::move(o);
        contentScratch_.push_back(child);
      } else {
        int child = LoadElement(ci, index, depth);
        contentScratch_.push_back(child);
        const Obj& co = m_.objs[child];
        if (co.type == ObjType::Container && !m_.containers[co.container].name.empty()) {
          namedScratch_.emplace_back(m_.containers[co.container].name, co.container);
        }
      }
      ++index;
      if (!r_.TryConsume(',')) Fail("a container does not end in null or an object");
    }
    Container& done = m_.containers[ci];
    done.content.assign(contentScratch_.begin() + static_cast<long>(contentStart),
                        contentScratch_.end());
    contentScratch_.resize(contentStart);
    done.named.assign(
        std::make_move_iterator(namedScratch_.begin() + static_cast<long>(namedStart)),
        std::make_move_iterator(namedScratch_.end()));
    namedScratch_.resize(namedStart);
    done.IndexNames();
    return oi;
  }

  void LoadListDefinitions() {
    r_.Expect('{');
    if (r_.TryConsume('}')) return;
    std::string key;
    do {
      ListDefinition def;
      r_.ReadString(def.name);
      r_.Expect(':');
      if (r_.Peek() != '{') Fail("list definition " + def.name + " is not an object");
      r_.Expect('{');
      if (!r_.TryConsume('}')) {
        do {
          r_.ReadString(key);
          r_.Expect(':');
          char c = r_.Peek();
          if (c != '-' && (c < '0' || c > '9'))
            Fail("list item " + def.name + "." + key + " has no number");
          bool isInteger;
          int64_t i;
          double d;
          r_.ReadNumber(isInteger, i, d);
          if (!isInteger) Fail("list item " + def.name + "." + key + " has no whole number");
          def.items.emplace_back(key, static_cast<int>(i));
        } while (r_.TryConsume(','));
        r_.Expect('}');
      }
      m_.lists.push_back(std::move(def));
    } while (r_.TryConsume(','));
    r_.Expect('}');
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    throw StoryError("Malformed story JSON: " + what);
  }

  void ApplyTerminator(int ci, const PendingObject& pending) {
    if (const Scalar* n = pending.Find("#n"); n && n->kind == Scalar::Kind::String) {
      m_.containers[ci].name = n->text;
    }
    if (const Scalar* f = pending.Find("#f"); f && f->kind == Scalar::Kind::Integer) {
      m_.containers[ci].flags = static_cast<uint8_t>(f->integer & 7);
    }
    (void)ci;
    for (const auto& [name, child] : pending.namedChildren) namedScratch_.emplace_back(name, child);
  }

  void ReadObject(PendingObject& pending, int ci, int depth) {
    pending.Reset();
    r_.Expect('{');
    if (r_.TryConsume('}')) return;
    std::string key;
    do {
      r_.ReadString(key);
      r_.Expect(':');
      char c = r_.Peek();
      if (c == '[') {
        if (key == "origins") {
          Scalar s;
          s.kind = Scalar::Kind::Strings;
          r_.Expect('[');
          if (!r_.TryConsume(']')) {
            do {
              std::string text;
              r_.ReadString(text);
              s.strings.push_back(std::move(text));
            } while (r_.TryConsume(','));
            r_.Expect(']');
          }
          pending.Add(key) = std::move(s);
        } else {
          int child = LoadContainer(ci, -1, key, depth + 1);
          pending.namedChildren.emplace_back(key, m_.objs[child].container);
        }
        continue;
      }
      Scalar& s = pending.Add(key);
      s.kind = Scalar::Kind::Null;
      if (c == '"') {
        s.kind = Scalar::Kind::String;
        r_.ReadString(s.text);
      } else if (c == '{') {
        s.kind = Scalar::Kind::ListItems;
        s.items.clear();
        r_.Expect('{');
        if (!r_.TryConsume('}')) {
          do {
            std::string item;
            r_.ReadString(item);
            r_.Expect(':');
            char d = r_.Peek();
            if (d != '-' && (d < '0' || d > '9')) Fail("bad list item " + item);
            bool isInteger;
            int64_t i;
            double real;
            r_.ReadNumber(isInteger, i, real);
            if (!isInteger) Fail("bad list item " + item);
            s.items.emplace_back(std::move(item), i);
          } while (r_.TryConsume(','));
          r_.Expect('}');
        }
      } else if (c == 't' || c == 'f') {
        s.kind = Scalar::Kind::Bool;
        s.flag = r_.ReadBool();
      } else if (c == 'n') {
        r_.ReadNull();
      } else {
        bool isInteger;
        r_.ReadNumber(isInteger, s.integer, s.real);
        s.kind = isInteger ? Scalar::Kind::Integer : Scalar::Kind::Real;
      }
    } while (r_.TryConsume(','));
    r_.Expect('}');
  }

  int LoadElement(int parent, int index, int depth) {
    char c = r_.Peek();
    if (c == '[') return LoadContainer(parent, index, std::string(), depth + 1);
    int oi = static_cast<int>(m_.objs.size());
    m_.objs.emplace_back();
    Obj o;
    o.parent = parent;
    o.indexInParent = index;
    if (c == '"') {
      r_.ReadString(text_);
      const std::string& s = text_;
      if (!s.empty() && s[0] == '^') {
        o.type = ObjType::Value;
        o.value = AddValue(Value(s.substr(1)));
      } else if (s == "\n") {
        o.type = ObjType::Value;
        o.value = AddValue(Value(std::string("\n")));
      } else if (s == "<>") {
        o.type = ObjType::Glue;
      } else if (s == "void") {
        o.type = ObjType::Void;
      } else {
        if (!LookUpName(s, o)) Fail("unknown content '" + s + "'");
      }
    } else if (c == 't' || c == 'f') {
      o.type = ObjType::Value;
      o.value = AddValue(Value(r_.ReadBool()));
    } else {
      bool isInteger;
      int64_t i;
      double d;
      r_.ReadNumber(isInteger, i, d);
      o.type = ObjType::Value;
      o.value = AddValue(isInteger ? Value(static_cast<int>(i)) : Value(d));
    }
    m_.objs[oi] = std::move(o);
    return oi;
  }

  static const std::string& Str(const PendingObject& j, const char* key) {
    const Scalar* s = j.Find(key);
    if (!s || s->kind != Scalar::Kind::String) {
      throw StoryError(std::string("Malformed story JSON: '") + key + "' is not a string");
    }
    return s->text;
  }
  static bool Flag(const PendingObject& j, const char* key) {
    const Scalar* s = j.Find(key);
    return s && s->kind == Scalar::Kind::Bool && s->flag;
  }
  static int Int(const PendingObject& j, const char* key, int fallback) {
    const Scalar* s = j.Find(key);
    return s && s->kind == Scalar::Kind::Integer ? static_cast<int>(s->integer) : fallback;
  }

  void BuildObject(const PendingObject& j, Obj& o) {
    uint32_t keys = 0;
    for (size_t i = 0; i < j.count; ++i) keys |= KeyBitOf(j.fields[i].first);
    if (keys & kDivertTargetKey) {
      o.type = ObjType::Value;
      o.value = AddValue(Value::DivertTarget(Str(j, "^->")));
    } else if (keys & kVarPointerKey) {
      o.type = ObjType::Value;
      o.value = AddValue(Value::VariablePointer(Str(j, "^var"), Int(j, "ci", -1)));
    } else if (keys & (kDivertKey | kFunctionKey | kTunnelKey | kExternalKey)) {
      o.type = ObjType::Divert;
      if (keys & kDivertKey) {
        o.code = uint8_t(DivertKind::Plain);
        o.text = Str(j, "->");
      } else if (keys & kFunctionKey) {
        o.code = uint8_t(DivertKind::Function);
        o.text = Str(j, "f()");
      } else if (keys & kTunnelKey) {
        o.code = uint8_t(DivertKind::Tunnel);
        o.text = Str(j, "->t->");
      } else {
        o.code = uint8_t(DivertKind::External);
        o.text = Str(j, "x()");
        o.args = Int(j, "exArgs", 0);
      }
      o.variableTarget = Flag(j, "var");
      o.conditional = Flag(j, "c");
    } else if (keys & kChoiceKey) {
      o.type = ObjType::ChoicePoint;
      o.text = Str(j, "*");
      o.code = static_cast<uint8_t>(Int(j, "flg", 0));
    } else if (keys & kVarRefKey) {
      o.type = ObjType::VarRef;
      o.text = Str(j, "VAR?");
    } else if (keys & kCountKey) {
      o.type = ObjType::ReadCount;
      o.text = Str(j, "CNT?");
    } else if (keys & (kGlobalAssignKey | kTempAssignKey)) {
      o.type = ObjType::VarAssign;
      o.isGlobal = (keys & kGlobalAssignKey) != 0;
      o.text = Str(j, o.isGlobal ? "VAR=" : "temp=");
      o.reassign = Flag(j, "re");
    } else if (keys & kTagKey) {
      o.type = ObjType::Tag;
      o.text = Str(j, "#");
    } else if (const Scalar* items = j.Find("list")) {
      if (items->kind != Scalar::Kind::ListItems) Fail("a list value has no items");
      InkList list;
      for (const auto& [full, value] : items->items) {
        auto dot = full.find('.');
        if (dot == std::string::npos) Fail("bad list item " + full);
        list.Items.push_back({full.substr(0, dot), full.substr(dot + 1), static_cast<int>(value)});
      }
      if (const Scalar* origins = j.Find("origins");
          origins && origins->kind == Scalar::Kind::Strings) {
        list.Origins = origins->strings;
      }
      o.type = ObjType::Value;
      o.value = AddValue(Value(std::move(list)));
    } else {
      std::string keys;
      for (size_t i = 0; i < j.count; ++i) keys += (keys.empty() ? "" : ", ") + j.fields[i].first;
      Fail("unknown object with " + (keys.empty() ? std::string("no fields") : keys));
    }
  }

  int AddValue(Value v) {
    m_.values.push_back(std::move(v));
    return static_cast<int>(m_.values.size()) - 1;
  }

  Model& m_;
  JsonReader& r_;
  std::string text_;
  std::deque<PendingObject> pending_;  // one per nesting depth, reused (references stay valid)
  std::vector<int> contentScratch_;
  std::vector<std::pair<std::string, int>> namedScratch_;
};

}  // namespace

// [SECTION] The story file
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
  JsonReader r(json);
  if (r.AtEnd()) throw StoryError("Story JSON is empty");
  if (r.Peek() != '{') {
    if (r.Peek() == '[' || r.Peek() == '"' || r.Peek() == 't' || r.Peek() == 'f' ||
        r.Peek() == 'n' || r.Peek() == '-' || (r.Peek() >= '0' && r.Peek() <= '9')) {
      throw StoryError("Story JSON is not an object with an inkVersion and a root");
    }
    r.Fail("unexpected character");
  }
  Model m;
  m.objs.reserve(json.size() / 16);
  m.values.reserve(json.size() / 48);
  m.containers.reserve(json.size() / 128);
  Loader loader(m, r);
  bool haveVersion = false;
  bool haveRoot = false;
  r.Expect('{');
  std::string key;
  if (!r.TryConsume('}')) {
    do {
      r.ReadString(key);
      r.Expect(':');
      if (key == "inkVersion") {
        char c = r.Peek();
        if (c != '-' && (c < '0' || c > '9'))
          throw StoryError("Malformed story JSON: inkVersion is not a number");
        bool isInteger;
        int64_t i;
        double d;
        r.ReadNumber(isInteger, i, d);
        if (!isInteger) throw StoryError("Malformed story JSON: inkVersion is not a whole number");
        m.formatVersion = static_cast<int>(std::clamp<int64_t>(i, -1000000, 1000000));
        haveVersion = true;
      } else if (key == "root") {
        if (haveRoot) throw StoryError("Malformed story JSON: more than one root");
        if (r.Peek() != '[') throw StoryError("Malformed story JSON: the root is not a container");
        loader.LoadContainer(-1, -1, std::string(), 0);
        haveRoot = true;
      } else if (key == "listDefs") {
        loader.LoadListDefinitions();
      } else {
        r.Skip();
      }
    } while (r.TryConsume(','));
  }
  r.Expect('}');
  if (!r.AtEnd()) r.Fail("unexpected text after the story");
  if (!haveVersion) throw StoryError("Malformed story JSON: no inkVersion");
  if (m.formatVersion > 21) {
    throw StoryError("Version of ink used to build story (" + std::to_string(m.formatVersion) +
                     ") is newer than the runtime supports (21)");
  }
  if (m.formatVersion < 19) {
    throw StoryError("Version of ink used to build story (" + std::to_string(m.formatVersion) +
                     ") is too old to be loaded (needs 19 or later)");
  }
  if (!haveRoot) throw StoryError("Malformed story JSON: no root container");
  return m;
}

namespace {

// [SECTION] Paths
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

const std::string& Model::PathOf(int container) const {
  const Container& c = containers[static_cast<size_t>(container)];
  if (!c.pathReady_) {
    std::string path;
    if (c.parent >= 0) {
      const std::string& parent = PathOf(c.parent);
      std::string component = !c.name.empty() ? c.name : std::to_string(c.indexInParent);
      path = parent.empty() ? component : parent + "." + component;
    }
    c.path_ = std::move(path);
    c.pathReady_ = true;
  }
  return c.path_;
}

// Walks the path's components from the root rather than indexing every container's path first,
// so the first state loaded after the story costs what the state holds, not what the story does.
int Model::FindContainer(std::string_view path) const {
  auto it = byPath_.find(path);
  if (it != byPath_.end()) return it->second;
  int c = 0;
  std::string_view rest = path;
  while (!rest.empty()) {
    const size_t dot = rest.find('.');
    const std::string_view comp = rest.substr(0, dot);
    rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    if (dot != std::string_view::npos && rest.empty()) return -1;  // a trailing dot
    const Container& at = containers[static_cast<size_t>(c)];
    int next = at.NamedChild(comp);
    if (next < 0 && IsIndex(comp)) {
      const size_t index = static_cast<size_t>(std::stoi(std::string(comp)));
      if (index < at.content.size() &&
          objs[static_cast<size_t>(at.content[index])].type == ObjType::Container) {
        next = objs[static_cast<size_t>(at.content[index])].container;
      }
    }
    if (next < 0) return -1;
    c = next;
  }
  // Only a container's own path finds it, as ink writes paths: names where there are names.
  if (PathOf(c) != path) return -1;
  byPath_.emplace(std::string(path), c);
  return c;
}

std::string PointerPath(const Model& m, const Pointer& p) {
  if (p.IsNull()) return std::string();
  const Container& c = m.containers[p.container];
  const std::string& cpath = m.PathOf(p.container);
  if (p.index < 0) return cpath;
  std::string component;
  if (p.index < static_cast<int>(c.content.size())) {
    const Obj& o = m.objs[c.content[p.index]];
    if (o.type == ObjType::Container && !m.containers[o.container].name.empty()) {
      component = m.containers[o.container].name;
    }
  }
  if (component.empty()) component = std::to_string(p.index);
  return cpath.empty() ? component : cpath + "." + component;
}

}  // namespace ink::runtime
