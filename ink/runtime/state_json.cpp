// Saving the state of a story to JSON text and loading it back, in the layout ink's runtimes share.
// Sections (search for "[SECTION]"): writing; reading; saving the whole state; loading it.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ink/runtime/json_reader.hpp"
#include "ink/runtime/json_writer.hpp"
#include "ink/runtime/story_impl.hpp"

namespace ink {

using namespace runtime;

// Turns values, threads and flows into JSON text and back, for the state save and load in
// StoryImpl below. Each writer has a reader that must accept what it emits, so a change to a key
// or a text marker has to be made on both sides. A flow is written as its threads, output and
// choices; a thread as its call stack elements; and temporaries go through the same value form as
// globals and the evaluation stack. Readers build fresh objects and throw StoryError on data they
// can't use, and loading replaces the story's state only after the last of these checks.
struct StateJson {
  // [SECTION] Writing values, threads and flows
  static void WriteValue(JsonWriter& w, const Value& v) {
    switch (v.Kind()) {
      case ValueKind::Null:
        w.String("void");
        return;
      case ValueKind::Int:
        w.Int(v.AsInt());
        return;
      case ValueKind::Float: {
        float f = v.AsFloat();
        if (!std::isfinite(f)) {
          // JSON has no infinity: the largest float stands in for it.
          w.Raw(std::isnan(f) ? "0.0" : (f > 0 ? "3.4028235E+38" : "-3.4028235E+38"));
          return;
        }
        std::string text = FormatFloat(f);
        // The point is what marks a float: ReadValue takes a number without one for an int. A text
        // such as "2" becomes "2.0", so the value keeps its kind across a save.
        if (text.find_first_of(".E") == std::string::npos) text += ".0";
        w.Raw(text);
        return;
      }
      case ValueKind::Bool:
        w.Bool(v.AsBool());
        return;
      case ValueKind::String:
        // A lone newline is written bare, without the '^' mark, and ReadValue has a matching case
        // for it.
        if (v.AsString() == "\n") {
          w.String("\n");
        } else {
          WriteText(w, v.AsString());
        }
        return;
      case ValueKind::DivertTarget:
        w.BeginObject();
        w.Key("^->");
        w.String(v.AsString());
        w.EndObject();
        return;
      case ValueKind::VariablePointer:
        w.BeginObject();
        w.Key("^var");
        w.String(v.AsString());
        w.Key("ci");
        // The context index belongs with the name: ReadValue needs both to rebuild the pointer,
        // and falls back to -1 when "ci" is absent.
        w.Int(v.ContextIndex());
        w.EndObject();
        return;
      case ValueKind::List: {
        const InkList& l = v.AsList();
        w.BeginObject();
        w.Key("list");
        w.BeginObject();
        for (const auto& item : l.Items) {
          w.Key(item.FullName());
          w.Int(item.Value);
        }
        w.EndObject();
        // Item names are saved in full and ReadValue takes the part before the dot as the item's
        // origin, so a list with items still shows where they come from. An empty list has no such
        // names, so its origins are written out or they would be lost.
        if (l.Items.empty() && !l.Origins.empty()) {
          w.Key("origins");
          w.BeginArray();
          for (const auto& o : l.Origins) w.String(o);
          w.EndArray();
        }
        w.EndObject();
        return;
      }
    }
    // Reached only for a kind that no case above handles; it still writes a value, because a key
    // or array slot without one would break the JSON.
    w.String("void");
  }

  // The leading '^' tells text apart from the bare words used as markers. The string "void" is
  // saved as "^void" and so isn't read back as the null value, and empty text becomes "^".
  static void WriteText(JsonWriter& w, std::string_view text) {
    std::string marked;
    marked.reserve(text.size() + 1);
    marked += '^';
    marked += text;
    w.String(marked);
  }

  // Elements are written from the bottom of the stack to the top, and ReadThread appends them in
  // the same order, so the last one is again the top.
  static void WriteThread(JsonWriter& w, const StoryImpl& s, const Thread& t) {
    w.BeginObject();
    w.Key("callstack");
    w.BeginArray();
    for (const auto& e : t.stack) {
      w.BeginObject();
      // A null pointer is expressed by leaving out both keys; ReadThread then keeps the element's
      // default pointer.
      if (!e.pointer.IsNull()) {
        w.Key("cPath");
        // The container is saved by path, not by its number, and looked up again on loading; the
        // index within it is saved apart.
        w.String(s.model_.PathOf(e.pointer.container));
        w.Key("idx");
        w.Int(e.pointer.index);
      }
      w.Key("exp");
      w.Bool(e.inExpression);
      w.Key("type");
      w.Int(static_cast<int>(e.type));
      if (!e.temps.empty()) {
        w.Key("temp");
        w.BeginObject();
        for (const auto& temp : e.temps) {
          w.Key(temp.name);
          WriteValue(w, temp.value);
        }
        w.EndObject();
      }
      w.EndObject();
    }
    w.EndArray();
    w.Key("threadIndex");
    w.Int(t.index);
    if (!t.previous.IsNull()) {
      w.Key("previousContentObject");
      w.String(s.PathOf(t.previous));
    }
    w.EndObject();
  }

  // Writes one flow as the value of a key the caller has already written. Thread order matters,
  // since the last thread is the current one. The flow's name isn't repeated inside: ReadFlow gets
  // it from that key.
  static void WriteFlow(JsonWriter& w, const StoryImpl& s, const runtime::Flow& f) {
    w.BeginObject();
    w.Key("callstack");
    w.BeginObject();
    w.Key("threads");
    w.BeginArray();
    for (const auto& t : f.callStack.threads) WriteThread(w, s, t);
    w.EndArray();
    w.Key("threadCounter");
    w.Int(f.callStack.counter);
    w.EndObject();
    w.Key("outputStream");
    w.BeginArray();
    for (const auto& o : f.output) {
      switch (o.kind) {
        case OutKind::Text:
          if (o.Text() == "\n") {
            w.String("\n");
          } else {
            WriteText(w, o.Text());
          }
          break;
        case OutKind::Glue:
          w.String("<>");
          break;
        case OutKind::BeginString:
          w.String("str");
          break;
        case OutKind::BeginTag:
          w.String("#");
          break;
        case OutKind::EndTag:
          w.String("/#");
          break;
        case OutKind::Tag:
          // A finished tag is an object, {"#": text}, while the bare string "#" marks the
          // beginning of a tag; the JSON type keeps the two apart.
          w.BeginObject();
          w.Key("#");
          w.String(o.Text());
          w.EndObject();
          break;
      }
    }
    w.EndArray();
    bool anyChoiceThread = false;
    for (const auto& c : f.choices) {
      // A choice holds its own copy of a thread. If a thread with the same index is still on the
      // call stack, ReadFlow takes the copy from there, so only choices whose thread is gone need
      // theirs written. With threads 0 and 2 on the stack, a choice from thread 1 gets an entry
      // and one from thread 2 doesn't.
      bool live = false;
      for (const auto& t : f.callStack.threads) {
        if (t.index == c.originalThreadIndex) live = true;
      }
      if (live) continue;
      // The object is opened at the first choice that needs it, so the key is absent when none
      // does; the same flag decides whether it is closed.
      if (!anyChoiceThread) {
        w.Key("choiceThreads");
        w.BeginObject();
        anyChoiceThread = true;
      }
      w.Key(std::to_string(c.originalThreadIndex));
      WriteThread(w, s, c.thread);
    }
    if (anyChoiceThread) w.EndObject();
    w.Key("currentChoices");
    w.BeginArray();
    int visible = 0;
    for (const auto& c : f.choices) {
      w.BeginObject();
      w.Key("text");
      w.String(c.text);
      w.Key("index");
      // Only visible choices are counted: visible, invisible, visible gives 0, 0, 1. ReadFlow
      // skips this key and relies on the order of the array.
      w.Int(c.invisibleDefault ? 0 : visible);
      w.Key("originalChoicePath");
      // A choice made while playing knows its source pointer, while one loaded from a save has
      // only the path text. Taking whichever is present lets a loaded state be saved again; the
      // target below works the same way, with -1 for not known.
      w.String(c.source.IsNull() ? c.sourcePath : s.PathOf(c.source));
      w.Key("originalThreadIndex");
      w.Int(c.originalThreadIndex);
      w.Key("targetPath");
      w.String(c.target < 0 ? c.targetPath : s.model_.PathOf(c.target));
      w.Key("isInvisibleDefault");
      w.Bool(c.invisibleDefault);
      if (!c.invisibleDefault) ++visible;
      if (!c.tags.empty()) {
        w.Key("tags");
        w.BeginArray();
        for (const auto& t : c.tags) w.String(t);
        w.EndArray();
      }
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
  }

  // [SECTION] Reading values, threads and flows
  // Reading, straight from the text.
  static Value ReadValue(JsonReader& r) {
    // The first character decides the kind: a quote for text, newline or null, t or f for a bool,
    // a brace for a divert target, variable pointer or list, and a minus or digit for a number.
    char c = r.Peek();
    if (c == '"') {
      std::string s;
      r.ReadString(s);
      // The mark is tested before the bare words, so "^void" yields the string "void" and only an
      // unmarked "void" yields null.
      if (!s.empty() && s[0] == '^') return Value(s.substr(1));
      if (s == "\n") return Value(std::move(s));
      if (s == "void") return Value();
      throw StoryError("Saved state holds an unknown value '" + s + "'");
    }
    if (c == 't' || c == 'f') return Value(r.ReadBool());
    if (c == '{') {
      r.Expect('{');
      std::string key;
      std::string text;
      // Members may come in any order, "ci" before "^var" for example, so the loop only collects
      // them and the value is built after the closing brace.
      Value result;
      bool haveList = false;
      InkList list;
      std::string pointerName;
      int contextIndex = -1;
      bool havePointer = false;
      if (!r.TryConsume('}')) {
        do {
          r.ReadString(key);
          r.Expect(':');
          if (key == "^->") {
            r.ReadString(text);
            result = Value::DivertTarget(text);
          } else if (key == "^var") {
            r.ReadString(pointerName);
            havePointer = true;
          } else if (key == "ci") {
            contextIndex = r.ReadInt();
          } else if (key == "list") {
            haveList = true;
            r.ReadMembers(text, [&] {
              int value = r.ReadInt();
              // The first dot separates origin from item name: "Colors.red" with 2 becomes origin
              // "Colors", name "red", value 2. A name without a dot is refused.
              auto dot = text.find('.');
              if (dot == std::string::npos)
                throw StoryError("Saved state holds a bad list item '" + text + "'");
              list.Items.push_back({text.substr(0, dot), text.substr(dot + 1), value});
            });
          } else if (key == "origins") {
            r.ReadElements([&] {
              r.ReadString(text);
              // Keeps each origin once, in the order first seen, even if the save repeats it.
              if (std::find(list.Origins.begin(), list.Origins.end(), text) == list.Origins.end()) {
                list.Origins.push_back(text);
              }
            });
          } else {
            // Unknown members are read past, so extra keys do no harm as long as one known key
            // gives the object its kind.
            r.Skip();
          }
        } while (r.TryConsume(','));
        r.Expect('}');
      }
      if (haveList) return Value(std::move(list));
      if (havePointer) return Value::VariablePointer(pointerName, contextIndex);
      // The result starts out as null and only "^->" changes it, so an object with none of the
      // known kinds, such as {}, falls through to the error.
      if (result.Kind() == ValueKind::DivertTarget) return result;
      throw StoryError("Saved state holds an object that is not a value");
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      bool isInteger;
      int64_t i;
      double d;
      r.ReadNumber(isInteger, i, d);
      if (isInteger) {
        // The reader delivers 64 bits but ink ints have 32, so 2147483648 is refused instead of
        // being cut down by the cast.
        if (i < INT32_MIN || i > INT32_MAX)
          throw StoryError("Saved state holds a number out of range");
        return Value(static_cast<int>(i));
      }
      return Value(d);
    }
    r.Fail("expected a value");
  }

  static Thread ReadThread(StoryImpl& s, JsonReader& r) {
    Thread t;
    std::string key;
    std::string text;
    r.ReadMembers(key, [&] {
      if (key == "callstack") {
        r.ReadElements([&] {
          Element e;
          std::string cPath;
          bool havePath = false;
          int idx = 0;
          // This reuses the outer key variable and overwrites it. That works because the outer
          // branch has already been chosen and doesn't look at the key again.
          r.ReadMembers(key, [&] {
            if (key == "cPath") {
              r.ReadString(cPath);
              havePath = true;
            } else if (key == "idx") {
              idx = r.ReadInt();
            } else if (key == "exp") {
              e.inExpression = r.ReadBool();
            } else if (key == "type") {
              int type = r.ReadInt();
              // Checked before the cast, so the enum holds only its three declared values, 0 to 2.
              if (type < 0 || type > 2)
                throw StoryError("Saved state has an unknown call stack element type");
              e.type = static_cast<PushPop>(type);
            } else if (key == "temp") {
              r.ReadMembers(text, [&] { e.temps.push_back(Temp{text, ReadValue(r)}); });
            } else {
              r.Skip();
            }
          });
          // The path is resolved after all members are read, because "idx" may come before or
          // after "cPath". Without a path the pointer stays at its default and any "idx" is
          // ignored.
          if (havePath) {
            int container = s.model_.FindContainer(cPath);
            // A position in a container the story lacks can't be played on from, so loading fails
            // here, whereas readCounts merely drops counts for such containers.
            if (container < 0) {
              throw StoryError("Saved state refers to '" + cPath +
                               "', which this story does not have");
            }
            e.pointer = Pointer{container, idx};
          }
          t.stack.push_back(std::move(e));
        });
      } else if (key == "threadIndex") {
        t.index = r.ReadInt();
      } else if (key == "previousContentObject") {
        r.ReadString(text);
        // The saved path is resolved with container 0 as the starting object.
        t.previous = ResolvePath(s.model_, text, s.model_.containers[0].obj).pointer;
      } else {
        r.Skip();
      }
    });
    // CallStack::Top() requires every thread to keep its bottom element, so an empty one is
    // refused here, not met later while playing.
    if (t.stack.empty()) throw StoryError("Saved state has an empty call stack");
    return t;
  }

  // Reads one flow. Choices are first collected with only a thread index; their threads are
  // attached at the end, once all members have been read, so the order of the members doesn't
  // matter.
  static runtime::Flow ReadFlow(StoryImpl& s, const std::string& name, JsonReader& r) {
    runtime::Flow f;
    f.name = name;
    std::map<int, Thread> choiceThreads;
    std::string key;
    std::string text;
    bool haveThreads = false;
    r.Expect('{');
    if (!r.TryConsume('}')) {
      do {
        r.ReadString(key);
        r.Expect(':');
        if (key == "callstack") {
          r.ReadMembers(key, [&] {
            if (key == "threads") {
              r.ReadElements([&] { f.callStack.threads.push_back(ReadThread(s, r)); });
              haveThreads = !f.callStack.threads.empty();
            } else if (key == "threadCounter") {
              f.callStack.counter = r.ReadInt();
            } else {
              r.Skip();
            }
          });
        } else if (key == "outputStream") {
          r.Expect('[');
          if (!r.TryConsume(']')) {
            do {
              OutItem item;
              if (r.Peek() == '{') {
                r.Expect('{');
                bool tag = false;
                if (!r.TryConsume('}')) {
                  do {
                    r.ReadString(key);
                    r.Expect(':');
                    if (key == "#") {
                      r.ReadString(item.owned);
                      tag = true;
                    } else {
                      r.Skip();
                    }
                  } while (r.TryConsume(','));
                  r.Expect('}');
                }
                // In a do-while loop, continue jumps to the condition, so the comma is still
                // consumed and reading goes on with the next element. Objects without a "#" key
                // are dropped this way, as are unknown strings below.
                if (!tag) continue;
                item.kind = OutKind::Tag;
              } else {
                r.ReadString(text);
                if (!text.empty() && text[0] == '^') {
                  item.kind = OutKind::Text;
                  // The text goes into the item's own string, since the saved text isn't part of
                  // the loaded content that `shared` refers to.
                  item.owned = text.substr(1);
                } else if (text == "\n") {
                  item.kind = OutKind::Text;
                  item.owned = text;
                } else if (text == "<>") {
                  item.kind = OutKind::Glue;
                } else if (text == "str") {
                  item.kind = OutKind::BeginString;
                } else if (text == "#") {
                  item.kind = OutKind::BeginTag;
                } else if (text == "/#") {
                  item.kind = OutKind::EndTag;
                } else {
                  continue;
                }
              }
              if (item.kind == OutKind::Text) {
                // The class isn't saved but worked out again from the text: "\n" gives Newline,
                // two spaces or empty text InlineWhitespace, and "Hi" Other. The white-space tests
                // on OutItem depend on it.
                item.textClass = ClassifyText(item.owned);
              }
              f.output.push_back(std::move(item));
            } while (r.TryConsume(','));
            r.Expect(']');
          }
        } else if (key == "choiceThreads") {
          // JSON keys are strings, so the thread index was written as text and is turned back into
          // a number here. If an index occurs twice, the later thread replaces the earlier.
          r.ReadMembers(text, [&] { choiceThreads[std::atoi(text.c_str())] = ReadThread(s, r); });
        } else if (key == "currentChoices") {
          r.ReadElements([&] {
            ChoiceRecord c;
            bool haveText = false;
            bool haveTarget = false;
            r.ReadMembers(key, [&] {
              if (key == "text") {
                r.ReadString(c.text);
                haveText = true;
              } else if (key == "targetPath") {
                r.ReadString(c.targetPath);
                haveTarget = true;
              } else if (key == "originalChoicePath") {
                r.ReadString(c.sourcePath);
              } else if (key == "originalThreadIndex") {
                c.originalThreadIndex = r.ReadInt();
              } else if (key == "isInvisibleDefault") {
                c.invisibleDefault = r.ReadBool();
              } else if (key == "tags") {
                r.ReadElements([&] {
                  r.ReadString(text);
                  c.tags.push_back(text);
                });
              } else {
                r.Skip();
              }
            });
            if (!haveText) throw StoryError("Saved choice lacks text");
            if (!haveTarget) throw StoryError("Saved choice lacks targetPath");
            // The target is looked up now only to reject a choice that leads nowhere; the record
            // keeps the path, and its target number stays -1.
            if (s.model_.FindContainer(c.targetPath) < 0) {
              throw StoryError("Saved choice leads to '" + c.targetPath +
                               "', which this story does not have");
            }
            f.choices.push_back(std::move(c));
          });
        } else {
          r.Skip();
        }
      } while (r.TryConsume(','));
      r.Expect('}');
    }
    // CallStack::Current() fails without a thread, so a flow needs at least one, whether the key
    // was absent or its array empty.
    if (!haveThreads) throw StoryError("Saved state has a flow without threads");
    for (auto& c : f.choices) {
      bool found = false;
      for (const auto& t : f.callStack.threads) {
        // A thread on the call stack takes precedence over one saved under "choiceThreads". The
        // choice gets a copy, so later changes to the stack don't reach it.
        if (t.index == c.originalThreadIndex) {
          c.thread = t;
          found = true;
        }
      }
      if (!found) {
        auto it = choiceThreads.find(c.originalThreadIndex);
        if (it == choiceThreads.end()) throw StoryError("Saved choice has no thread");
        c.thread = it->second;
      }
    }
    return f;
  }
};

// [SECTION] Saving the whole state
std::string StoryImpl::StateToJson() const {
  // Builds the whole text in one pass without changing the story. Values equal to what loading
  // starts from are left out: unchanged globals, zero visit counts and unset turns.
  JsonWriter w;
  w.BeginObject();
  w.Key("flows");
  w.BeginObject();
  for (const auto& [name, f] : flows_) {
    w.Key(name);
    StateJson::WriteFlow(w, *this, f);
  }
  w.EndObject();
  w.Key("currentFlowName");
  w.String(flow_->name);
  w.Key("variablesState");
  w.BeginObject();
  for (size_t i = 0; i < globals_.size(); ++i) {
    // Loading begins with the defaults, so only globals that differ need saving. One beyond the
    // end of the defaults has nothing to be compared with and is always written.
    if (i < defaultGlobals_.size() && globals_[i] == defaultGlobals_[i]) continue;
    w.Key(globalNames_[i]);
    StateJson::WriteValue(w, globals_[i]);
  }
  w.EndObject();
  w.Key("evalStack");
  w.BeginArray();
  for (const auto& v : play_.evalStack) StateJson::WriteValue(w, v);
  w.EndArray();
  // Only the containers whose counts were ever set, in the story's order.
  std::vector<int> scan = countsSet_;
  // Sorting a copy by container number makes the text independent of the order in which the counts
  // were first set.
  std::sort(scan.begin(), scan.end());
  w.Key("visitCounts");
  w.BeginObject();
  for (int c : scan) {
    if (visits_[static_cast<size_t>(c)] == 0) continue;
    w.Key(model_.PathOf(c));
    w.Int(visits_[static_cast<size_t>(c)]);
  }
  w.EndObject();
  w.Key("turnIndices");
  w.BeginObject();
  for (int c : scan) {
    // kNoTurn stands for no recorded turn. Turn 0 is a real turn and is written, unlike a visit
    // count of 0.
    if (turns_[static_cast<size_t>(c)] == kNoTurn) continue;
    w.Key(model_.PathOf(c));
    w.Int(turns_[static_cast<size_t>(c)]);
  }
  w.EndObject();
  w.Key("turnIdx");
  w.Int(play_.turnIndex);
  w.Key("storySeed");
  w.Int(play_.seed);
  w.Key("previousRandom");
  w.Int(play_.previousRandom);
  w.Key("inkSaveVersion");
  // LoadStateJson requires this key and accepts 8 or higher; the format version after it is
  // skipped on loading.
  w.Int(10);
  w.Key("inkFormatVersion");
  w.Int(21);
  w.EndObject();
  return w.Take();
}

// [SECTION] Loading the whole state
void StoryImpl::LoadStateJson(std::string_view text) {
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF) text.remove_prefix(3);
  JsonReader r(text, "Saved state");
  if (r.AtEnd()) throw StoryError("Saved state is empty");
  if (r.Peek() != '{') throw StoryError("Saved state is not a JSON object");
  // Everything is read into locals first, so an error while reading leaves the story as it was.
  std::map<std::string, runtime::Flow> flows;
  std::string current = kDefaultFlow;
  // The save lists only changed globals, so the rest must start from their defaults and not from
  // the values of the story now playing.
  std::vector<Value> globals = defaultGlobals_;
  globals.resize(globals_.size());  // globals declared after the start have no default
  std::vector<Value> eval;
  // (container, count) as read; they replace the state's counts only once all of it has loaded.
  std::vector<std::pair<int, int>> visits;
  std::vector<std::pair<int, int>> turns;
  int turnIndex = -1;
  int seed = 0;
  int previousRandom = 0;
  int saveVersion = -1;
  std::string key;
  std::string name;
  auto readCounts = [&](std::vector<std::pair<int, int>>& into) {
    r.Expect('{');
    if (r.TryConsume('}')) return;
    do {
      r.ReadString(name);
      r.Expect(':');
      // The count is read before the container is looked up, since the reader has to move past it
      // even when the name is unknown and the entry is dropped.
      int count = r.ReadInt();
      int c = model_.FindContainer(name);
      if (c >= 0) into.emplace_back(c, count);
    } while (r.TryConsume(','));
    r.Expect('}');
  };
  r.Expect('{');
  if (!r.TryConsume('}')) {
    do {
      r.ReadString(key);
      r.Expect(':');
      if (key == "flows") {
        if (r.Peek() != '{') throw StoryError("Saved state has no flows");
        r.ReadMembers(name, [&] {
          runtime::Flow f = StateJson::ReadFlow(*this, name, r);
          flows[name] = std::move(f);
        });
      } else if (key == "currentFlowName") {
        r.ReadString(current);
      } else if (key == "variablesState") {
        r.ReadMembers(name, [&] {
          Value v = StateJson::ReadValue(r);
          // The value has already been consumed at this point, so a variable the story doesn't
          // know is left out without upsetting the reading of the next.
          auto g = globalIndex_.find(name);
          if (g != globalIndex_.end()) globals[static_cast<size_t>(g->second)] = std::move(v);
        });
      } else if (key == "evalStack") {
        r.ReadElements([&] { eval.push_back(StateJson::ReadValue(r)); });
      } else if (key == "visitCounts") {
        readCounts(visits);
      } else if (key == "turnIndices") {
        readCounts(turns);
      } else if (key == "turnIdx") {
        turnIndex = r.ReadInt();
      } else if (key == "storySeed") {
        seed = r.ReadInt();
      } else if (key == "previousRandom") {
        previousRandom = r.ReadInt();
      } else if (key == "inkSaveVersion") {
        saveVersion = r.ReadInt();
      } else {
        r.Skip();
      }
    } while (r.TryConsume(','));
  }
  r.Expect('}');
  if (!r.AtEnd()) r.Fail("unexpected text after the state");
  // It starts at -1, so a negative version is reported in the same way as a missing one.
  if (saveVersion < 0) throw StoryError("Saved state has no save version");
  if (saveVersion < 8)
    throw StoryError("Saved state is too old to load (version " + std::to_string(saveVersion) +
                     ")");
  if (flows.empty()) throw StoryError("Saved state has no flows");
  // Without "currentFlowName" the default flow is assumed, and it too must be among the flows
  // read. This check keeps the lookup by [] below from creating an empty flow without threads.
  if (!flows.count(current)) throw StoryError("Saved state names a current flow it does not hold");
  // The checks above have all passed, and from here on the story's state is replaced. flow_
  // pointed into the old map, so it must be set again right after the move.
  flows_ = std::move(flows);
  flow_ = &flows_[current];
  OutputReplaced();
  globals_ = std::move(globals);
  play_.evalStack = std::move(eval);
  tagStack_.clear();
  // Resets only the containers listed as set, not the whole arrays. It has to run before the list
  // is cleared and before the loaded counts go in, or old counts would survive or new ones be
  // wiped.
  for (int c : countsSet_) {
    visits_[static_cast<size_t>(c)] = 0;
    turns_[static_cast<size_t>(c)] = kNoTurn;
    countSet_[static_cast<size_t>(c)] = 0;
  }
  countsSet_.clear();
  for (const auto& [c, count] : visits) {
    visits_[static_cast<size_t>(c)] = count;
    // Marking puts the container back in the list that StateToJson scans and the next load resets;
    // a count set without it would be missing from a later save.
    MarkCountSet(c);
  }
  for (const auto& [c, turn] : turns) {
    turns_[static_cast<size_t>(c)] = turn;
    MarkCountSet(c);
  }
  play_.turnIndex = turnIndex;
  play_.seed = seed;
  play_.previousRandom = previousRandom;
  // The snapshot and the journal describe the state before loading. Restoring from either would
  // put old flows or counts over the loaded ones, so both are dropped.
  snapshotActive_ = false;
  journal_.clear();
  // The pending divert, the safe exit flag, and the end and error flags aren't part of the save,
  // so they return to their starting values.
  play_.diverted = Pointer{};
  play_.didSafeExit = false;
  reachedEnd_ = false;
  hasError_ = false;
  textDirty_ = true;
  choicesDirty_ = true;
}

}  // namespace ink
