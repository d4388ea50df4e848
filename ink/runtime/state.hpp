#pragma once
// The mutable state of a story being played: call stacks, output, choices, variables, counts.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ink/runtime/check.hpp"
#include "ink/runtime/model.hpp"
#include "ink/value.hpp"

namespace ink::runtime {

// Counters wrap around as 32-bit integers do instead of overflowing (a saved state may hold any
// value).
inline int WrapIncrement(int v) { return static_cast<int>(static_cast<uint32_t>(v) + 1u); }
inline int WrapSubtract(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

enum class PushPop : uint8_t { Tunnel = 0, Function = 1, FunctionFromGame = 2 };

struct Temp {
  std::string name;
  ink::Value value;
};

struct Element {
  Pointer pointer;
  bool inExpression = false;
  PushPop type = PushPop::Tunnel;
  std::vector<Temp> temps;
  int evalHeight = 0;
  int functionStart = -1;

  ink::Value* FindTemp(std::string_view name) {
    for (auto& t : temps) {
      if (t.name == name) return &t.value;
    }
    return nullptr;
  }
};

struct Thread {
  std::vector<Element> stack;
  int index = 0;
  Pointer previous;
};

struct CallStack {
  std::vector<Thread> threads;
  int counter = 0;

  Thread& Current() {
    INK_CHECK(
        !threads.empty(),
        "no thread: Reset() the call stack first, or check threads.empty() (CanContinue does)");
    return threads.back();
  }
  const Thread& Current() const {
    INK_CHECK(
        !threads.empty(),
        "no thread: Reset() the call stack first, or check threads.empty() (CanContinue does)");
    return threads.back();
  }
  Element& Top() {
    INK_CHECK(!Current().stack.empty(),
              "empty thread: every thread keeps its bottom element; pop only when CanPop()");
    return threads.back().stack.back();
  }
  const Element& Top() const {
    INK_CHECK(!Current().stack.empty(),
              "empty thread: every thread keeps its bottom element; pop only when CanPop()");
    return threads.back().stack.back();
  }
  bool CanPop() const { return Current().stack.size() > 1; }
  bool CanPop(PushPop t) const { return CanPop() && Top().type == t; }
  bool FromGame() const { return Top().type == PushPop::FunctionFromGame; }
  bool CanPopThread() const { return threads.size() > 1 && !FromGame(); }
  int Depth() const { return static_cast<int>(threads.back().stack.size()); }
  Thread Fork() {
    Thread t = threads.back();
    counter = WrapIncrement(counter);
    t.index = counter;
    return t;
  }
  void Reset(int rootContainer) {
    threads.clear();
    threads.emplace_back();
    Element e;
    e.pointer = {rootContainer, 0};
    threads.back().stack.push_back(std::move(e));
  }
};

enum class OutKind : uint8_t { Text, Glue, BeginString, BeginTag, EndTag, Tag };

// What a piece of text is, for ink's white-space rules (only Text items carry one).
enum class TextClass : uint8_t { Other, Newline, InlineWhitespace };

// The class of one piece of text as the output stream splits it.
inline TextClass ClassifyText(std::string_view s) {
  if (s == "\n") return TextClass::Newline;
  return s.find_first_not_of(" \t") == std::string_view::npos ? TextClass::InlineWhitespace
                                                              : TextClass::Other;
}

struct OutItem {
  OutKind kind = OutKind::Text;
  TextClass textClass = TextClass::Other;
  std::string owned;  // text made while playing or read from a saved state
  // Text of the loaded content (used when `owned` is empty): the content outlives every state that
  // plays it, so its text is referred to instead of copied line after line.
  std::string_view shared;
  std::string_view Text() const { return owned.empty() ? shared : std::string_view(owned); }
  bool IsNewline() const { return kind == OutKind::Text && textClass == TextClass::Newline; }
  bool IsInlineWhitespace() const {
    return kind == OutKind::Text && textClass == TextClass::InlineWhitespace;
  }
  bool IsNonWhitespace() const { return kind == OutKind::Text && textClass == TextClass::Other; }
  bool IsControl() const {
    return kind == OutKind::BeginString || kind == OutKind::BeginTag || kind == OutKind::EndTag;
  }
};

struct ChoiceRecord {
  std::string text;
  std::vector<std::string> tags;
  std::string targetPath;  // empty when `target` is known
  std::string sourcePath;  // empty when `source` is known
  int target = -1;         // the container the choice leads to, when made while playing
  Pointer source;          // where the choice point is, when made while playing
  bool invisibleDefault = false;
  int originalThreadIndex = 0;
  Thread thread;
};

// What a flow plays: where it stands, what it has said and what it offers.
struct FlowPlay {
  CallStack callStack;
  std::vector<OutItem> output;
  std::vector<ChoiceRecord> choices;
};

struct Flow : FlowPlay {
  std::string name;
};

// The story's own play state beside its flows'. New state that a step changes goes here or in
// FlowPlay, so that lookahead's snapshot (a copy of both) and its restore take it along; the
// saved state's JSON (state_json.cpp) names each field and must be told too. Visit and turn counts
// and globals are not copied: lookahead journals their changes instead.
struct PlayState {
  std::vector<ink::Value> evalStack;
  int turnIndex = -1;
  int seed = 0;
  int previousRandom = 0;
  bool didSafeExit = false;
  Pointer diverted;
};

struct TagMark {
  size_t height;
  std::string text;
};

// What lookahead past a newline may change, kept to restore when the line turns out complete.
struct Snapshot {
  FlowPlay flow;
  PlayState play;
};

enum class JournalKind : uint8_t { Visit, Turn, Global };
struct JournalEntry {
  JournalKind kind;
  int index;
  int oldInt;
  ink::Value oldValue;
};

}  // namespace ink::runtime
