// Global and temporary variables, variable pointers and observers.
#include <algorithm>

#include "ink/runtime/story_impl.hpp"

namespace ink {

using namespace runtime;

// Accepts both "colors.red" and plain "red". Without a list name, the first definition in model
// order that has the item wins, so a plain name shared by two lists depends on that order. The
// result is a one-item list that records its origin, or a null Value when nothing matches, which
// RawVariable uses as its not-found test.
Value StoryImpl::ListItemNamed(std::string_view name) const {
  std::string_view listName;
  std::string_view itemName = name;
  auto dot = name.find('.');
  if (dot != std::string_view::npos) {
    listName = name.substr(0, dot);
    itemName = name.substr(dot + 1);
  }
  for (const auto& def : model_.lists) {
    if (!listName.empty() && def.name != listName) continue;
    for (const auto& [item, value] : def.items) {
      if (item == itemName) {
        InkList list;
        list.Items.push_back({def.name, item, value});
        list.Origins.push_back(def.name);
        return Value(std::move(list));
      }
    }
  }
  return Value();
}

// Context 0 means global scope, -1 means search everywhere, and a positive n means the nth call
// stack element counted from 1, so 2 reads stack[1]. With -1 the order is globals, list item
// names, then temporaries of the top element. Null means not found or out of range.
Value* StoryImpl::RawVariable(std::string_view name, int contextIndex) {
  if (contextIndex == 0 || contextIndex == -1) {
    auto it = globalIndex_.find(name);
    if (it != globalIndex_.end()) return &globals_[it->second];
    // A list item has no storage of its own, so the result points at one shared scratch value. The
    // next lookup that misses the globals overwrites it, so use or copy it before then.
    listScratch_ = ListItemNamed(name);
    if (!listScratch_.IsNull()) return &listScratch_;
    if (contextIndex == 0) return nullptr;
  }
  auto& stack = Flow().callStack.Current().stack;
  size_t index = contextIndex == -1 ? stack.size() : static_cast<size_t>(contextIndex);
  if (index == 0 || index > stack.size()) return nullptr;
  return stack[index - 1].FindTemp(name);
}

Value StoryImpl::GetVariableValue(std::string_view name, int contextIndex) {
  const Value* raw = RawVariable(name, contextIndex);
  int guard = 0;
  while (raw && raw->Kind() == ValueKind::VariablePointer) {
    // Two pointers that name each other would never end, so the 1001st hop raises an error.
    if (++guard > 1000) Error("variable pointers loop at " + std::string(name));
    std::string target = raw->AsString();
    int ci = raw->ContextIndex();
    raw = RawVariable(target, ci);
  }
  return raw ? *raw : Value();
}

// Returns the 1-based depth that RawVariable expects: with three elements on the stack, a
// temporary of the top one gives 3. Everything else gives 0, even a name that exists nowhere.
int StoryImpl::ContextForVariable(const std::string& name) {
  Element& top = Flow().callStack.Top();
  if (top.FindTemp(name)) return static_cast<int>(Flow().callStack.Current().stack.size());
  return 0;
}

// An empty list has no items to show which lists it came from, so it takes over the origins of the
// value it replaces. Old items from colors, colors and sizes give the origins colors and sizes; an
// old list that was itself empty hands on its stored origins.
void StoryImpl::RetainListOrigins(const Value* oldValue, Value& newValue) {
  if (!oldValue || oldValue->Kind() != ValueKind::List || newValue.Kind() != ValueKind::List)
    return;
  if (!newValue.AsList().Items.empty()) return;
  const InkList& old = oldValue->AsList();
  std::vector<std::string> origins;
  if (!old.Items.empty()) {
    for (const auto& item : old.Items) {
      if (std::find(origins.begin(), origins.end(), item.OriginName) == origins.end()) {
        origins.push_back(item.OriginName);
      }
    }
  } else {
    origins = old.Origins;
  }
  if (!origins.empty()) newValue.MutableList().Origins = std::move(origins);
}

void StoryImpl::SetGlobal(int index, Value value) {
  Value& slot = globals_[static_cast<size_t>(index)];
  RetainListOrigins(&slot, value);
  bool changed = !(slot == value);
  // The old value must be journalled before the slot is overwritten, and only on the first change
  // within a snapshot, since later ones would record values set after the snapshot began.
  if (snapshotActive_ && FirstChangeInSnapshot(JournalKind::Global, index)) {
    journal_.push_back(JournalEntry{JournalKind::Global, index, 0, slot});
  }
  slot = std::move(value);
  if (changed && !observers_.empty() &&
      observers_.count(globalNames_[static_cast<size_t>(index)])) {
    if (batchObserving_) {
      changedGlobals_.push_back(index);
    } else {
      const std::string& name = globalNames_[static_cast<size_t>(index)];
      // Iterates over a copy, so a callback that registers or removes observers doesn't disturb
      // this loop.
      auto observers = observers_[name];
      for (auto& fn : observers) fn(name, globals_[static_cast<size_t>(index)]);
    }
  }
}

void StoryImpl::SetTemp(const std::string& name, Value value, bool declareNew, int contextIndex) {
  auto& stack = Flow().callStack.Current().stack;
  size_t index = contextIndex == -1 ? stack.size() : static_cast<size_t>(contextIndex);
  if (index == 0 || index > stack.size()) Error("temporary variable " + name + " is out of scope");
  Element& e = stack[index - 1];
  Value* existing = e.FindTemp(name);
  if (!declareNew && !existing) Error("Could not find temporary variable to set: " + name);
  // Declaring a name that the element already holds overwrites it in place, so running a
  // declaration again adds no second entry.
  if (existing) {
    RetainListOrigins(existing, value);
    *existing = std::move(value);
  } else {
    e.temps.push_back(Temp{name, std::move(value)});
  }
}

void StoryImpl::Assign(const Obj& o, Value value) {
  std::string name(model_.Text(o));
  int contextIndex = -1;
  bool setGlobal;
  bool newDeclaration = !o.reassign;
  if (newDeclaration) {
    setGlobal = o.isGlobal;
  } else {
    setGlobal = globalIndex_.count(name) > 0;
  }
  if (newDeclaration) {
    if (value.Kind() == ValueKind::VariablePointer) {
      int ci = value.ContextIndex();
      if (ci == -1) {
        // The pointer is bound to a fixed context here, because -1 would mean a different element
        // once the stack changes. A name that isn't global gets the element below the top: with
        // three elements ci is 2, which RawVariable reads as stack[1].
        ci = globalIndex_.count(value.AsString())
                 ? 0
                 : static_cast<int>(Flow().callStack.Current().stack.size()) - 1;
      }
      const Value* pointed = RawVariable(value.AsString(), ci);
      if (pointed && pointed->Kind() == ValueKind::VariablePointer) {
        // A pointer to a pointer is flattened by copying the inner one.
        value = *pointed;
      } else {
        value = Value::VariablePointer(value.AsString(), ci);
      }
    }
  } else {
    int guard = 0;
    // Reassignment writes through pointers: if x points to the global score with context 0, name
    // becomes score and setGlobal turns true, while a positive context sends the write to SetTemp
    // for that element.
    for (;;) {
      const Value* raw = RawVariable(name, contextIndex);
      if (!raw || raw->Kind() != ValueKind::VariablePointer) break;
      if (++guard > 1000) Error("variable pointers loop at " + std::string(name));
      name = raw->AsString();
      contextIndex = raw->ContextIndex();
      setGlobal = contextIndex == 0;
    }
  }
  if (setGlobal) {
    auto it = globalIndex_.find(name);
    if (it == globalIndex_.end()) {
      // The new index is the size before the append; globals_ and globalNames_ must grow together,
      // because globalIndex_ serves both.
      int index = static_cast<int>(globals_.size());
      globals_.push_back(Value());
      globalNames_.push_back(name);
      globalIndex_.emplace(name, index);
      globals_[static_cast<size_t>(index)] = std::move(value);
      return;
    }
    SetGlobal(it->second, std::move(value));
  } else {
    SetTemp(name, std::move(value), newDeclaration, contextIndex);
  }
}

Value StoryImpl::GetVariable(std::string_view name) const {
  auto it = globalIndex_.find(std::string(name));
  if (it == globalIndex_.end()) throw StoryError("Unknown variable: " + std::string(name));
  return globals_[static_cast<size_t>(it->second)];
}

void StoryImpl::SetVariable(std::string_view name, const Value& value) {
  auto it = globalIndex_.find(std::string(name));
  if (it == globalIndex_.end()) {
    throw StoryError("Cannot assign to a variable (" + std::string(name) +
                     ") that hasn't been declared in the story");
  }
  // Null is refused even for a declared variable; other values go through SetGlobal like the
  // story's own assignments.
  if (value.IsNull()) throw StoryError("Cannot pass null to SetVariable");
  SetGlobal(it->second, value);
}

void StoryImpl::ObserveVariable(std::string_view name,
                                std::function<void(const std::string&, const Value&)> fn) {
  std::string key(name);
  if (!globalIndex_.count(key)) {
    throw StoryError("Cannot observe variable '" + key +
                     "' because it wasn't declared in the ink story.");
  }
  observers_[key].push_back(std::move(fn));
}

void StoryImpl::FireObservers() {
  if (changedGlobals_.empty()) return;
  std::vector<int> changed;
  // Swapping the list out first means changes queued by callbacks go into the emptied member and
  // not into the list being walked.
  changed.swap(changedGlobals_);
  std::vector<int> seen;
  for (int index : changed) {
    if (std::find(seen.begin(), seen.end(), index) != seen.end()) continue;
    seen.push_back(index);
    const std::string& name = globalNames_[static_cast<size_t>(index)];
    auto it = observers_.find(name);
    if (it == observers_.end()) continue;
    auto observers = it->second;
    // Reads the value as it is now, so a variable that went from 1 to 2 to 3 in one batch is
    // reported once, with 3.
    Value value = globals_[static_cast<size_t>(index)];
    for (auto& fn : observers) fn(name, value);
  }
}

}  // namespace ink
