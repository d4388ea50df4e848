#pragma once
// The compiled story as the runtime walks it: containers and content objects in flat arrays,
// addressed by index (a container's content is a contiguous run of objects), its text in one
// block; paths are resolved once and cached.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ink/value.hpp"

namespace ink::runtime {

enum class ObjType : uint8_t {
  Container,
  Value,
  Text,  // text of the content: a string value
  Glue,
  Control,
  Native,
  Divert,
  VarAssign,
  VarRef,
  ReadCount,
  ChoicePoint,
  Tag,
  Void,
};

enum class Cmd : uint8_t {
  EvalStart,
  EvalOutput,
  EvalEnd,
  Duplicate,
  PopEvaluatedValue,
  PopFunction,
  PopTunnel,
  BeginString,
  EndString,
  NoOp,
  ChoiceCount,
  Turns,
  TurnsSince,
  ReadCount,
  Random,
  SeedRandom,
  VisitIndex,
  SequenceShuffleIndex,
  StartThread,
  Done,
  End,
  ListFromInt,
  ListRange,
  ListRandom,
  BeginTag,
  EndTag,
};

enum class Native : uint8_t {
  Add,
  Subtract,
  Divide,
  Multiply,
  Mod,
  Negate,
  Equal,
  Greater,
  Less,
  GreaterOrEqual,
  LessOrEqual,
  NotEqual,
  Not,
  And,
  Or,
  Min,
  Max,
  Pow,
  Floor,
  Ceiling,
  Int,
  Float,
  Has,
  Hasnt,
  Intersect,
  ListMin,
  ListMax,
  ListAll,
  ListCount,
  ListValue,
  ListInvert,
};

enum class DivertKind : uint8_t { Plain, Function, Tunnel, External };

struct Pointer {
  int container = -1;
  int index = 0;  // -1: the container itself
  bool IsNull() const { return container < 0; }
  bool operator==(const Pointer& o) const { return container == o.container && index == o.index; }
};

// Hashes text so that tables keyed by std::string are looked up by std::string_view.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The text of the content (strings, names, paths) in one block that never moves, so that views
// into it stay valid for the model's life: its capacity is the story file's size, which the
// decoded text of the file never exceeds.
class TextPool {
 public:
  void Reserve(size_t bytes);
  // Copies `text` in; returns its offset.
  uint32_t Add(std::string_view text);
  std::string_view At(uint32_t offset, uint32_t size) const { return {data_.get() + offset, size}; }

 private:
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// 32 bytes, one for every element of the file: the largest part of a loaded story.
struct Obj {
  ObjType type = ObjType::Void;
  uint8_t code = 0;  // Cmd, Native, DivertKind or choice flags
  bool conditional = false;
  bool variableTarget = false;
  bool isGlobal = false;  // assignment: global declaration
  bool reassign = false;  // assignment: "re"
  int parent = -1;        // containing container
  union {
    int container = -1;  // type Container
    int value;           // type Value: index into Model::values
    int args;            // external divert: argument count
  };
  int cacheA = -2;  // resolved target container (divert/choice/read count) or global index
  int cacheB = 0;   // resolved target index
  // Model::Text: the text (type Text), variable, path, tag text or external name.
  uint32_t textOffset = 0;
  uint32_t textSize = 0;
};

// A container's content: the objects [first, first + count) of Model::objs.
struct ContentRange {
  int first = 0;
  int count = 0;
  size_t size() const { return static_cast<size_t>(count); }
  bool empty() const { return count == 0; }
  int operator[](size_t i) const { return first + static_cast<int>(i); }
};

// A name in a container's named content.
struct NamedEntry {
  std::string_view name;
  int container = -1;
};

struct Container {
  std::string_view name;  // empty when unnamed (into the model's text)
  int obj = -1;
  int parent = -1;
  int indexInParent = -1;  // -1: reachable only by name
  ContentRange content;
  int namedFirst = 0;  // Model::named [namedFirst, namedFirst + namedCount)
  int namedCount = 0;
  int nameTable = -1;     // Model::nameTables, for a container with many names
  mutable int path = -1;  // Model::paths_ once made
  uint8_t flags = 0;
  bool VisitsCounted() const { return flags & 1; }
  bool TurnsCounted() const { return flags & 2; }
  bool CountStartOnly() const { return flags & 4; }
};

struct ListDefinition {
  std::string name;
  std::vector<std::pair<std::string, int>> items;  // declaration order
};

struct Model {
  int formatVersion = 0;
  std::vector<Obj> objs;
  std::vector<ink::Value> values;     // constants of the content other than text, by Obj::value
  std::vector<Container> containers;  // 0 is the root
  std::vector<NamedEntry> named;      // every container's named content, a container's together
  // Open-addressed tables (indices into `named`, -1 free, a power of two long) of the containers
  // with many names (the root of a long story: every knot); a few names are scanned instead.
  std::vector<std::vector<int>> nameTables;
  static constexpr int kScanNamed = 16;
  TextPool text;
  std::vector<ListDefinition> lists;

  std::string_view Text(const Obj& o) const { return text.At(o.textOffset, o.textSize); }
  // The container named `name` in container `c`'s named content (the first of that name), or -1.
  int NamedChild(int c, std::string_view name) const;
  // Index of a content object in its container.
  int IndexInParent(int obj) const {
    const Obj& o = objs[static_cast<size_t>(obj)];
    return obj - containers[static_cast<size_t>(o.parent)].content.first;
  }
  // Full path of a container ("knot.stitch", "0.g-0"; the root's is empty), made on first use.
  const std::string& PathOf(int container) const;
  // The container at a full path, or -1.
  int FindContainer(std::string_view path) const;

 private:
  // Paths made so far (Container::path): only those asked for, not a table of every container's.
  mutable std::deque<std::string> paths_;
  // Paths looked up so far (found ones only: a damaged save's paths must not fill it).
  mutable std::unordered_map<std::string, int, TextHash, std::equal_to<>> byPath_;

 public:
  const ListDefinition* FindList(std::string_view name) const {
    for (const auto& l : lists) {
      if (l.name == name) return &l;
    }
    return nullptr;
  }
};

// Result of following a path: the object found (or -1) and its pointer.
struct Resolved {
  int obj = -1;
  Pointer pointer;
  bool approximate = false;
};

// Deepest nesting of arrays and objects in JSON text (parsing deeper documents would exhaust the
// stack).
int JsonNestingDepth(std::string_view text);
constexpr int kMaxNesting = 1000;

// Loads compiled JSON; throws StoryError on a malformed or unsupported file.
Model LoadModel(std::string_view json);

// Follows `path` (absolute, or relative to object `from` when it starts with '.').
Resolved ResolvePath(const Model& model, std::string_view path, int from);

// Path string of a pointer's target as ink writes it ("knot.0.3").
std::string PointerPath(const Model& model, const Pointer& p);

}  // namespace ink::runtime
