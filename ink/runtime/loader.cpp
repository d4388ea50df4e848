// Reads ink's compiled JSON into the flat model.
// Sections (search for "[SECTION]"): names and keys; the loader; the story file; paths.
#include <algorithm>
#include <array>
#include <deque>
#include <stdexcept>
#include <unordered_map>

#include "ink/runtime/json_reader.hpp"
#include "ink/runtime/model.hpp"
#include "ink/story.hpp"

namespace ink::runtime {
namespace {

// [SECTION] Names of commands and keys
struct NameCode {
  // The string as the compiled story spells it.
  const char* name;
  // A Cmd or a Native value, depending on the table; LookUpName adds the ObjType that tells them
  // apart.
  uint8_t code;
};

// Strings in a container that stand for a command. No name may also be in kNatives: LookUpName
// puts the commands first in a bucket, so the command would win.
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

// Negation has a name of its own, "_", because "-" is the subtraction. Intersection is "L^" and
// not "^", since LoadElement takes a string that starts with ^ for text.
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

// The value of one member of a JSON object. Only the field that kind names is valid: slots are
// reused from object to object, so the others may still hold an earlier value. Check kind before
// reading a field.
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
  // Slots past count are kept for the next object, so that their strings need not be allocated
  // again.
  std::vector<std::pair<std::string, Scalar>> fields;  // the first `count` are in use
  size_t count = 0;
  std::vector<NamedEntry> namedChildren;
  void Reset() {
    count = 0;
    namedChildren.clear();
  }
  // The reference holds only until the next Add, which may move the slots.
  Scalar& Add(const std::string& key) {
    if (count == fields.size()) fields.emplace_back();
    fields[count].first = key;
    return fields[count++].second;
  }
  // With a repeated key the first one wins. Returns null when the key is absent.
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

// Sorting by length first leaves only a few comparisons per key. Keys that merely qualify an
// object, such as "c", "var", "re" or "flg", give 0, and BuildObject looks them up by name once it
// knows the type.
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
  // Built on the first call and kept for the whole run. The entries view the literals of the two
  // tables above, so no name is copied. A bucket can mix both kinds: '/' holds "/ev", "/str" and
  // "/#" as well as the division.
  static const auto* buckets = [] {
    auto* b = new std::array<std::vector<Entry>, 256>();
    for (const auto& c : kCommands)
      (*b)[static_cast<unsigned char>(c.name[0])].push_back({c.name, ObjType::Control, c.code});
    for (const auto& n : kNatives)
      (*b)[static_cast<unsigned char>(n.name[0])].push_back({n.name, ObjType::Native, n.code});
    return b;
  }();
  // Needed before name[0] is read to choose the bucket.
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

  // Reads a container and returns its index. Its content reaches the model in one block once it
  // is complete (so that it is contiguous); its own object is the caller's to place.
  int LoadContainer(int parent, int indexInParent, std::string_view name, int depth) {
    // Nested containers are read by recursion, so this limit keeps damaged input from exhausting
    // the stack.
    if (depth > kMaxNesting) r_.Fail("containers nested too deeply");
    // From here on the container is known by its index. Nested loads append to m_.containers and
    // may move its elements, so the reference c must not outlive the block below.
    const int ci = static_cast<int>(m_.containers.size());
    {
      Container& c = m_.containers.emplace_back();
      c.parent = parent;
      c.indexInParent = indexInParent;
      c.name = name;
    }
    r_.Expect('[');
    if (r_.TryConsume(']')) return ci;
    // Children gather on shared stacks while nested containers are read.
    const size_t contentStart = content_.size();
    // Both marks show where this container's entries begin. A nested call cuts the stacks back to
    // its own marks before it returns, so what lies above ours belongs to this container alone.
    const size_t namedStart = named_.size();
    int index = 0;
    for (;;) {
      char c = r_.Peek();
      // A final null means that the container has no name, flags or named content of its own.
      if (c == 'n') {
        r_.ReadNull();
        if (!r_.TryConsume(']')) Fail("null inside a container");
        break;
      }
      if (c == '{') {
        // ReadObject can load named containers, which run at depth + 1 and fill a slot of their
        // own, leaving this one intact.
        if (pending_.size() <= static_cast<size_t>(depth))
          pending_.resize(static_cast<size_t>(depth) + 1);
        PendingObject& pending = pending_[static_cast<size_t>(depth)];
        ReadObject(pending, ci, depth);
        // Only the bracket that follows tells the final dictionary from a content object, so the
        // object is read into pending first and interpreted afterwards.
        if (r_.TryConsume(']')) {
          ApplyTerminator(ci, pending);
          break;
        }
        if (!pending.namedChildren.empty()) Fail("named content inside a content object");
        Obj& o = content_.emplace_back();
        o.parent = ci;
        BuildObject(pending, o);
      } else if (c == '[') {
        // The child is loaded before its object is added: the recursion works on content_ too, and
        // an entry made earlier would leave a reference that may dangle.
        const int child = LoadContainer(ci, index, std::string_view(), depth + 1);
        Obj& o = content_.emplace_back();
        o.type = ObjType::Container;
        o.container = child;
        o.parent = ci;
        const std::string_view childName = m_.containers[static_cast<size_t>(child)].name;
        // A child in the content can carry a name from its own final dictionary, which makes it
        // reachable both by index and by name.
        if (!childName.empty()) named_.push_back({childName, child});
      } else {
        Obj& o = content_.emplace_back();
        o.parent = ci;
        LoadElement(o);
      }
      ++index;
      if (!r_.TryConsume(',')) Fail("a container does not end in null or an object");
    }
    // Children are complete before their parents, so their blocks come first. For
    // [["^a",null],"^b",null] the inner text becomes object 0, and the outer content is objects 1
    // and 2, stored as {1, 2}: first index and count.
    const int first = static_cast<int>(m_.objs.size());
    m_.objs.insert(m_.objs.end(), content_.begin() + static_cast<long>(contentStart),
                   content_.end());
    content_.resize(contentStart);
    // Only now do the child containers' objects have their final index, so the link back from
    // container to object is set here.
    for (int i = first; i < static_cast<int>(m_.objs.size()); ++i) {
      const Obj& o = m_.objs[static_cast<size_t>(i)];
      if (o.type == ObjType::Container) m_.containers[static_cast<size_t>(o.container)].obj = i;
    }
    Container& done = m_.containers[static_cast<size_t>(ci)];
    done.content = {first, static_cast<int>(m_.objs.size()) - first};
    // Names are stored as one block as well, which NamedChild scans or reaches through the table.
    done.namedFirst = static_cast<int>(m_.named.size());
    done.namedCount = static_cast<int>(named_.size() - namedStart);
    m_.named.insert(m_.named.end(), named_.begin() + static_cast<long>(namedStart), named_.end());
    named_.resize(namedStart);
    // Short lists are scanned faster than hashed, so only longer ones get a table.
    if (done.namedCount > Model::kScanNamed) IndexNames(ci);
    return ci;
  }

  // The object of a container that is no element of another (the root, named content).
  void PlaceContainerObject(int ci) {
    // Appending straight to objs does not split the parent's block, because the parent's content
    // is still waiting on content_. Call this after LoadContainer; until then the container has no
    // object, and paths that lead to it cannot be resolved.
    Container& c = m_.containers[static_cast<size_t>(ci)];
    c.obj = static_cast<int>(m_.objs.size());
    Obj& o = m_.objs.emplace_back();
    o.type = ObjType::Container;
    o.container = ci;
    o.parent = c.parent;
  }

  // Reads {"colours":{"red":1,"blue":2}} into one ListDefinition with two items, keeping the order
  // of the text for both lists and items.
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
          // Tested ahead of ReadNumber so that the message can name the list and the item instead
          // of a byte offset.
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
  // For content that is sound JSON but makes no sense as a story; r_.Fail is for errors that a
  // byte offset explains best.
  [[noreturn]] void Fail(const std::string& what) {
    throw StoryError("Malformed story JSON: " + what);
  }

  // Returns a view of the pooled copy. Names need this because the string they were read into is
  // soon overwritten, while the pool's buffer stays where it is during loading.
  std::string_view Keep(std::string_view text) {
    return m_.text.At(m_.text.Add(text), static_cast<uint32_t>(text.size()));
  }
  void SetText(Obj& o, std::string_view text) {
    o.textOffset = m_.text.Add(text);
    o.textSize = static_cast<uint32_t>(text.size());
  }

  // A table for a container with many names, filled in their order so that the first of a name
  // is the one found, as in a scan.
  void IndexNames(int ci) {
    Container& c = m_.containers[static_cast<size_t>(ci)];
    // A power of two at least twice the number of names: 40 names give 128 slots. The table is
    // then at most half full, so a probe always meets an empty slot, and a mask can replace the
    // modulo.
    size_t slots = 1;
    while (slots < static_cast<size_t>(c.namedCount) * 2) slots <<= 1;
    std::vector<int> table(slots, -1);
    const size_t mask = slots - 1;
    for (int i = c.namedFirst; i < c.namedFirst + c.namedCount; ++i) {
      const std::string_view name = m_.named[static_cast<size_t>(i)].name;
      for (size_t s = TextHash{}(name)&mask;; s = (s + 1) & mask) {
        if (table[s] < 0) {
          table[s] = i;
          break;
        }
        // A later entry with the same name is left out, so the first stays the one found.
        if (m_.named[static_cast<size_t>(table[s])].name == name) break;
      }
    }
    c.nameTable = static_cast<int>(m_.nameTables.size());
    m_.nameTables.push_back(std::move(table));
  }

  void ApplyTerminator(int ci, const PendingObject& pending) {
    // "#n" replaces the name under which the container was loaded. A value of another kind is
    // ignored.
    if (const Scalar* n = pending.Find("#n"); n && n->kind == Scalar::Kind::String) {
      m_.containers[static_cast<size_t>(ci)].name = Keep(n->text);
    }
    if (const Scalar* f = pending.Find("#f"); f && f->kind == Scalar::Kind::Integer) {
      // Only the low three bits are kept: 13 is stored as 5.
      m_.containers[static_cast<size_t>(ci)].flags = static_cast<uint8_t>(f->integer & 7);
    }
    // Added behind the named children met in the content, so on equal names the one in the content
    // is found first.
    named_.insert(named_.end(), pending.namedChildren.begin(), pending.namedChildren.end());
  }

  // Reads one object without knowing yet what it is. Plain values become fields of pending, while
  // arrays are loaded at once as named containers, so the model already holds them when the caller
  // learns whether this was the final dictionary.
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
        // The one key whose array holds strings; under any other key an array is a container.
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
          // key is reused for the next member, so the name has to be copied to the pool first.
          const std::string_view name = Keep(key);
          // Index -1 because named content is no element of its parent; only its name leads to it.
          const int child = LoadContainer(ci, -1, name, depth + 1);
          PlaceContainerObject(child);
          pending.namedChildren.push_back({name, child});
        }
        continue;
      }
      Scalar& s = pending.Add(key);
      // The slot may come from an earlier object, so its kind is reset. A JSON null leaves it at
      // that.
      s.kind = Scalar::Kind::Null;
      if (c == '"') {
        s.kind = Scalar::Kind::String;
        r_.ReadString(s.text);
      } else if (c == '{') {
        // An object as a value is taken as list items with their numbers, as in {"red":1}.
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

  // An element that is neither a container nor an object: text, a command, a number.
  void LoadElement(Obj& o) {
    char c = r_.Peek();
    if (c == '"') {
      r_.ReadString(text_);
      const std::string& s = text_;
      // The ^ test comes first so that text can spell a command: "^done" is the text done, while
      // "done" is the command.
      if (!s.empty() && s[0] == '^') {
        o.type = ObjType::Text;
        SetText(o, std::string_view(s).substr(1));
      } else if (s == "\n") {
        o.type = ObjType::Text;
        // Added to the pool at the first newline only; later ones point to the same offset.
        if (newline_ == kNoNewline) newline_ = m_.text.Add(s);
        o.textOffset = newline_;
        o.textSize = 1;
      } else if (s == "<>") {
        o.type = ObjType::Glue;
      } else if (s == "void") {
        o.type = ObjType::Void;
      } else {
        // Fills in type and code on a match. An unknown word stops the load instead of being shown
        // as text.
        if (!LookUpName(s, o)) Fail("unknown content '" + s + "'");
      }
    } else if (c == 't' || c == 'f') {
      o.type = ObjType::Value;
      o.value = AddValue(Value(r_.ReadBool()));
    } else {
      // 3 becomes an int value and 3.0 a double, so the way a number is written decides its type
      // in the story.
      bool isInteger;
      int64_t i;
      double d;
      r_.ReadNumber(isInteger, i, d);
      o.type = ObjType::Value;
      o.value = AddValue(isInteger ? Value(static_cast<int>(i)) : Value(d));
    }
  }

  // For keys an object cannot do without: a missing key or a value of another kind throws. The
  // reference points into j and must be used before j is filled again.
  static const std::string& Str(const PendingObject& j, const char* key) {
    const Scalar* s = j.Find(key);
    if (!s || s->kind != Scalar::Kind::String) {
      throw StoryError(std::string("Malformed story JSON: '") + key + "' is not a string");
    }
    return s->text;
  }
  // Missing, or not a boolean, counts as false.
  static bool Flag(const PendingObject& j, const char* key) {
    const Scalar* s = j.Find(key);
    return s && s->kind == Scalar::Kind::Bool && s->flag;
  }
  // The fallback also replaces a value that is not a whole number.
  static int Int(const PendingObject& j, const char* key, int fallback) {
    const Scalar* s = j.Find(key);
    return s && s->kind == Scalar::Kind::Integer ? static_cast<int>(s->integer) : fallback;
  }

  // Decides the type from the keys present, whatever their order in the text. Where several would
  // fit, the order of the tests below decides. {"->":"knot","c":true} becomes a plain divert to
  // knot with conditional set.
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
        // Only the text of the target is stored here; ResolvePath is what turns a path into an
        // object.
        SetText(o, Str(j, "->"));
      } else if (keys & kFunctionKey) {
        o.code = uint8_t(DivertKind::Function);
        SetText(o, Str(j, "f()"));
      } else if (keys & kTunnelKey) {
        o.code = uint8_t(DivertKind::Tunnel);
        SetText(o, Str(j, "->t->"));
      } else {
        o.code = uint8_t(DivertKind::External);
        SetText(o, Str(j, "x()"));
        o.args = Int(j, "exArgs", 0);
      }
      o.variableTarget = Flag(j, "var");
      o.conditional = Flag(j, "c");
    } else if (keys & kChoiceKey) {
      o.type = ObjType::ChoicePoint;
      SetText(o, Str(j, "*"));
      o.code = static_cast<uint8_t>(Int(j, "flg", 0));
    } else if (keys & kVarRefKey) {
      o.type = ObjType::VarRef;
      SetText(o, Str(j, "VAR?"));
    } else if (keys & kCountKey) {
      o.type = ObjType::ReadCount;
      SetText(o, Str(j, "CNT?"));
    } else if (keys & (kGlobalAssignKey | kTempAssignKey)) {
      o.type = ObjType::VarAssign;
      // One type serves both kinds of assignment, and this flag also picks the key that holds the
      // name.
      o.isGlobal = (keys & kGlobalAssignKey) != 0;
      SetText(o, Str(j, o.isGlobal ? "VAR=" : "temp="));
      o.reassign = Flag(j, "re");
    } else if (keys & kTagKey) {
      o.type = ObjType::Tag;
      SetText(o, Str(j, "#"));
    } else if (const Scalar* items = j.Find("list")) {
      if (items->kind != Scalar::Kind::ListItems) Fail("a list value has no items");
      InkList list;
      for (const auto& [full, value] : items->items) {
        // Split at the first dot: "colours.red" gives the list colours and the item red. Without a
        // dot the list is unknown, so the load fails.
        auto dot = full.find('.');
        if (dot == std::string::npos) Fail("bad list item " + full);
        list.Items.push_back({full.substr(0, dot), full.substr(dot + 1), static_cast<int>(value)});
      }
      // An empty list has no items to show where it belongs, so the names of its origins are kept
      // apart from them.
      if (const Scalar* origins = j.Find("origins");
          origins && origins->kind == Scalar::Kind::Strings) {
        list.Origins = origins->strings;
      }
      o.type = ObjType::Value;
      o.value = AddValue(Value(std::move(list)));
    } else {
      std::string keys;
      // Names the keys found, so that the message shows which object was not understood.
      for (size_t i = 0; i < j.count; ++i) keys += (keys.empty() ? "" : ", ") + j.fields[i].first;
      Fail("unknown object with " + (keys.empty() ? std::string("no fields") : keys));
    }
  }

  // The returned index is what an Obj keeps; the value itself lives in m_.values.
  int AddValue(Value v) {
    m_.values.push_back(std::move(v));
    return static_cast<int>(m_.values.size()) - 1;
  }

  // Can never be a real offset, because LoadModel refuses text of UINT32_MAX bytes or more and the
  // pool is no larger than the text.
  static constexpr uint32_t kNoNewline = UINT32_MAX;

  Model& m_;
  JsonReader& r_;
  // Reused for each string element, which saves an allocation per string.
  std::string text_;
  uint32_t newline_ = kNoNewline;      // every "\n" of the content shares one copy
  std::deque<PendingObject> pending_;  // one per nesting depth, reused (references stay valid)
  std::vector<Obj> content_;           // content of the containers being read, innermost last
  std::vector<NamedEntry> named_;      // their named content
};

}  // namespace

// [SECTION] The story file
void TextPool::Reserve(size_t bytes) {
  // Drops an earlier buffer together with the text in it, so this must come before the first Add.
  data_.reset(new char[bytes]);  // left uninitialised: pages never written cost no memory
  capacity_ = bytes;
  size_ = 0;
}

uint32_t TextPool::Add(std::string_view text) {
  if (text.size() > capacity_ - size_) throw std::logic_error("the story's text outgrew its pool");
  std::copy(text.begin(), text.end(), data_.get() + size_);
  size_ += text.size();
  return static_cast<uint32_t>(size_ - text.size());
}

// Counts brackets without checking that they match, skipping those inside strings: {"a":[1,"]"]}
// gives 2.
int JsonNestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skip the escaped character, so that \" does not end the string.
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
  // A UTF-8 byte order mark is no JSON and is dropped here. Byte offsets in error messages count
  // from behind it.
  if (json.size() >= 3 && static_cast<unsigned char>(json[0]) == 0xEF &&
      static_cast<unsigned char>(json[1]) == 0xBB && static_cast<unsigned char>(json[2]) == 0xBF) {
    json.remove_prefix(3);
  }
  JsonReader r(json);
  if (r.AtEnd()) throw StoryError("Story JSON is empty");
  if (r.Peek() != '{') {
    // Text that starts like some other JSON value gets a message about its shape, anything else
    // one with the position.
    if (r.Peek() == '[' || r.Peek() == '"' || r.Peek() == 't' || r.Peek() == 'f' ||
        r.Peek() == 'n' || r.Peek() == '-' || (r.Peek() >= '0' && r.Peek() <= '9')) {
      throw StoryError("Story JSON is not an object with an inkVersion and a root");
    }
    r.Fail("unexpected character");
  }
  // Text offsets are 32 bits wide, so larger input could not be addressed.
  if (json.size() >= UINT32_MAX) throw StoryError("Story JSON is too large");
  Model m;
  // Compiled stories hold an object for every 10 to 25 bytes and a container for every 40 to
  // 150: capacity that is never touched costs no memory, a second copy of the objects would.
  m.objs.reserve(json.size() / 8);
  m.containers.reserve(json.size() / 32);
  m.named.reserve(json.size() / 64);
  // Must precede the first container, whose texts and names go into the pool.
  m.text.Reserve(json.size());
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
        // Clamped before the cast, so that a huge number cannot wrap into the accepted range:
        // 4294967316 would turn into 20, but becomes 1000000 and is refused.
        m.formatVersion = static_cast<int>(std::clamp<int64_t>(i, -1000000, 1000000));
        haveVersion = true;
      } else if (key == "root") {
        // The root has to be container 0, where ResolvePath and FindContainer start. A second one
        // would get another index and never be reached.
        if (haveRoot) throw StoryError("Malformed story JSON: more than one root");
        if (r.Peek() != '[') throw StoryError("Malformed story JSON: the root is not a container");
        loader.PlaceContainerObject(loader.LoadContainer(-1, -1, std::string_view(), 0));
        haveRoot = true;
      } else if (key == "listDefs") {
        loader.LoadListDefinitions();
      } else {
        // Unknown members are stepped over, though they still have to be well-formed.
        r.Skip();
      }
    } while (r.TryConsume(','));
  }
  r.Expect('}');
  if (!r.AtEnd()) r.Fail("unexpected text after the story");
  if (!haveVersion) throw StoryError("Malformed story JSON: no inkVersion");
  // Checked after the whole text is read, since inkVersion may stand behind the root. Versions 19
  // to 21 pass.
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
  // At most nine digits, so std::stoi on an accepted string cannot overflow an int.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

// Follows a path one component at a time. A path with a leading dot starts at the object from,
// others at the root. From an element of a container, ".^.2" first climbs to that container and
// then takes its third element. A component that leads nowhere gives approximate = true and obj =
// -1.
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
      // The root has no parent, so a path that climbs past it cannot be resolved.
      if (cur.parent < 0) {
        r.approximate = true;
        break;
      }
      current = m.containers[static_cast<size_t>(cur.parent)].obj;
      lastWasIndex = false;
    } else {
      // Only containers have anything below them, so a name or index after another kind of object
      // fails.
      if (cur.type != ObjType::Container) {
        r.approximate = true;
        break;
      }
      const Container& c = m.containers[cur.container];
      if (IsIndex(comp)) {
        int idx = std::stoi(std::string(comp));
        // Remembered because the pointer is built from the container and index of the last step,
        // not from the object reached.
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
        int child = m.NamedChild(cur.container, comp);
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
  // A final index gives that position in its container, even if a container stands there. A
  // container reached by name or by ^ gives index -1, the container as a whole.
  if (lastWasIndex) {
    r.pointer = {lastContainer, lastIndex};
  } else if (o.type == ObjType::Container) {
    r.pointer = {o.container, -1};
  } else {
    r.pointer = {o.parent, m.IndexInParent(current)};
  }
  return r;
}

// Returns a container index, or -1 for an unknown name. With or without a table, the first entry
// of a name is the one found.
int Model::NamedChild(int container, std::string_view name) const {
  const Container& c = containers[static_cast<size_t>(container)];
  const NamedEntry* entries = named.data() + c.namedFirst;
  if (c.nameTable < 0) {
    for (int i = 0; i < c.namedCount; ++i) {
      if (entries[i].name == name) return entries[i].container;
    }
    return -1;
  }
  const std::vector<int>& table = nameTables[static_cast<size_t>(c.nameTable)];
  const size_t mask = table.size() - 1;
  // Has to use the same hash and the same steps as IndexNames. An empty slot proves the name
  // absent, and the half-empty table guarantees that there is one.
  for (size_t s = TextHash{}(name)&mask; table[s] >= 0; s = (s + 1) & mask) {
    if (named[static_cast<size_t>(table[s])].name == name)
      return named[static_cast<size_t>(table[s])].container;
  }
  return -1;
}

// Builds the path on first use and keeps its index in the container, so although const, a call can
// change the model's caches. The root's path is empty; an unnamed container at index 2 of knot
// gets "knot.2".
const std::string& Model::PathOf(int container) const {
  const Container& c = containers[static_cast<size_t>(container)];
  if (c.path >= 0) return paths_[static_cast<size_t>(c.path)];
  std::string path;
  if (c.parent >= 0) {
    // The recursion fills the cache for the ancestors first; the reference is used up before
    // paths_ grows below.
    const std::string& parent = PathOf(c.parent);
    std::string component = !c.name.empty() ? std::string(c.name) : std::to_string(c.indexInParent);
    path = parent.empty() ? component : parent + "." + component;
  }
  c.path = static_cast<int>(paths_.size());
  return paths_.emplace_back(std::move(path));
}

// Walks the path's components from the root rather than indexing every container's path first,
// so the first state loaded after the story costs what the state holds, not what the story does.
// Only a container's own path finds it, as ink writes paths: its name where it has one, else its
// index in decimal.
int Model::FindContainer(std::string_view path) const {
  // Only paths that were found are remembered; a failed one is walked again each time.
  auto it = byPath_.find(path);
  if (it != byPath_.end()) return it->second;
  int c = 0;
  std::string_view rest = path;
  while (!rest.empty()) {
    const size_t dot = rest.find('.');
    const std::string_view comp = rest.substr(0, dot);
    rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    if (dot != std::string_view::npos && rest.empty()) return -1;  // a trailing dot
    int next = NamedChild(c, comp);
    // The container may have been renamed by "#n" after it was listed under its key, and then the
    // key is not part of its own path.
    if (next >= 0 && containers[static_cast<size_t>(next)].name != comp) next = -1;
    // PathOf writes indexes without leading zeros, so "02" is no container's path while "0" can
    // be.
    if (next < 0 && IsIndex(comp) && (comp.size() == 1 || comp[0] != '0')) {
      const Container& at = containers[static_cast<size_t>(c)];
      const size_t index = static_cast<size_t>(std::stoi(std::string(comp)));
      if (index < at.content.size()) {
        const Obj& o = objs[static_cast<size_t>(at.content[index])];
        // A container with a name is not accepted by its index, since its own path uses the name.
        if (o.type == ObjType::Container &&
            containers[static_cast<size_t>(o.container)].name.empty())
          next = o.container;
      }
    }
    if (next < 0) return -1;
    c = next;
  }
  byPath_.emplace(std::string(path), c);
  return c;
}

// The reverse of ResolvePath for a position: a null pointer gives an empty string, index -1 the
// container's path, and any other index one more component.
std::string PointerPath(const Model& m, const Pointer& p) {
  if (p.IsNull()) return std::string();
  const Container& c = m.containers[p.container];
  const std::string& cpath = m.PathOf(p.container);
  if (p.index < 0) return cpath;
  std::string component;
  // An index past the end is a valid position without an object, so it is written as a number.
  if (p.index < static_cast<int>(c.content.size())) {
    const Obj& o = m.objs[static_cast<size_t>(c.content[static_cast<size_t>(p.index)])];
    if (o.type == ObjType::Container)
      component = m.containers[static_cast<size_t>(o.container)].name;
  }
  // Elements without a name are written by index: position 3 of knot gives "knot.3".
  if (component.empty()) component = std::to_string(p.index);
  return cpath.empty() ? component : cpath + "." + component;
}

}  // namespace ink::runtime
