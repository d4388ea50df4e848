#pragma once
// The compiled story as the runtime walks it: containers and content objects in flat arrays,
// addressed by index; paths are resolved once and cached.
#include <cstdint>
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

struct Obj {
  ObjType type = ObjType::Void;
  uint8_t code = 0;  // Cmd, Native, DivertKind or choice flags
  bool conditional = false;
  bool variableTarget = false;
  bool isGlobal = false;  // assignment: global declaration
  bool reassign = false;  // assignment: "re"
  int parent = -1;        // containing container
  int indexInParent = -1;
  int container = -1;  // type Container
  int args = 0;        // external argument count
  int cacheA = -2;     // resolved target container (divert/choice/read count) or global index
  int cacheB = 0;      // resolved target index
  int value = -1;      // type Value: index into Model::values
  std::string text;    // variable, path, tag text, external name
};

struct Container {
  std::string name;  // empty when unnamed
  int obj = -1;
  int parent = -1;
  int indexInParent = -1;  // -1: reachable only by name
  uint8_t flags = 0;
  std::vector<int> content;                        // object indices
  std::vector<std::pair<std::string, int>> named;  // name -> container index
  bool VisitsCounted() const { return flags & 1; }
  bool TurnsCounted() const { return flags & 2; }
  bool CountStartOnly() const { return flags & 4; }
  int NamedChild(std::string_view n) const {
    if (named.size() <= kScanNamed) {
      for (const auto& [k, v] : named) {
        if (k == n) return v;
      }
      return -1;
    }
    if (!namedIndex_) IndexNames();
    auto it = namedIndex_->find(n);
    return it == namedIndex_->end() ? -1 : it->second;
  }
  // Made by the loader once `named` is complete, so that no lookup pays for it.
  void IndexNames() const {
    if (named.size() <= kScanNamed) return;
    namedIndex_ = std::make_shared<NameTable>();
    namedIndex_->reserve(named.size());
    for (const auto& [k, v] : named)
      namedIndex_->emplace(k, v);  // the first of a name wins, as in the scan
  }

 private:
  friend struct Model;
  // Its full path, made by Model::PathOf on first use: kept here rather than in a table of every
  // container's, which the first use would have to make whole.
  mutable std::string path_;
  mutable bool pathReady_ = false;
  // A container with many names (the root of a long story: every knot) looks them up in a table;
  // a few are scanned.
  static constexpr size_t kScanNamed = 16;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameTable = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;
  mutable std::shared_ptr<NameTable>
      namedIndex_;  // owns its names: copies of the container may share it
};

struct ListDefinition {
  std::string name;
  std::vector<std::pair<std::string, int>> items;  // declaration order
};

struct Model {
  int formatVersion = 0;
  std::vector<Obj> objs;
  std::vector<ink::Value> values;     // constants of the content, by Obj::value
  std::vector<Container> containers;  // 0 is the root
  std::vector<ListDefinition> lists;

  // Full path of a container ("knot.stitch", "0.g-0"; the root's is empty), made on first use.
  const std::string& PathOf(int container) const;
  // The container at a full path, or -1.
  int FindContainer(std::string_view path) const;

 private:
  // Looked up by std::string_view without making a string.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Paths looked up so far (found ones only: a damaged save's paths must not fill it).
  mutable std::unordered_map<std::string, int, PathHash, std::equal_to<>> byPath_;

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
