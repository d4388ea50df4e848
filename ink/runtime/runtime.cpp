// Stepping through content: the core loop of the runtime.
// Sections (search for "[SECTION]"): construction and errors; Continue; stepping; call stack;
// paths; choices; counts and the evaluation stack; logic and flow control; control commands;
// randomness; list commands; externals; lookahead snapshot; flows and bindings.
#include <algorithm>
#include <utility>

#include "ink/runtime/limits.hpp"
#include "ink/runtime/story_impl.hpp"

namespace ink {

using namespace runtime;

namespace {
// The "minimal standard" generator: x' = x * 48271 mod (2^31 - 1), on a state in 1 .. modulus-1.
constexpr int64_t kRandomModulus = 2147483647;
constexpr int64_t kRandomMultiplier = 48271;

// The seed is first brought into 1 .. modulus-1, because a state of 0 would stay 0 for good. Seed
// 0 becomes 2147483646 and yields 2147435376; a negative seed keeps its sign through % and is
// lifted the same way. The product needs the 64-bit type.
int64_t NextRandom(int64_t seed) {
  int64_t s = seed % kRandomModulus;
  if (s <= 0) s += kRandomModulus - 1;
  return (s * kRandomMultiplier) % kRandomModulus;
}
}  // namespace

// [SECTION] Construction and errors
StoryImpl::StoryImpl(std::string_view json)
    : StoryImpl(std::make_shared<runtime::Model>(LoadModel(json))) {}

StoryImpl::StoryImpl(std::shared_ptr<runtime::Model> content)
    : content_(std::move(content)), model_(*content_) {
  // The three count tables are indexed by container number, so they must be as long as the model's
  // container list.
  visits_.assign(model_.containers.size(), 0);
  turns_.assign(model_.containers.size(), kNoTurn);
  countSet_.assign(model_.containers.size(), 0);
  runtime::Flow& f = flows_[kDefaultFlow];
  f.name = kDefaultFlow;
  f.callStack.Reset(0);
  flow_ = &f;
  // No seed of its own: a story the host does not seed plays the same every time (seed 0).
  play_.seed = 0;
  // Comes last because it runs story content, which needs the flow, the call stack and the count
  // tables in place.
  ResetGlobals();
}

// Runs the "global decl" container as ordinary content and takes the globals it leaves as the
// defaults. The pointer is saved and put back around it, so the story still starts where it stood.
void StoryImpl::ResetGlobals() {
  int decl = model_.NamedChild(0, "global decl");
  if (decl >= 0) {
    Pointer original = CurrentPointer();
    ChoosePath("global decl", false);
    Continue();
    CurrentPointerRef() = original;
  }
  // The size of this copy also tells PerformLogicAndFlowControl which global indexes may be cached
  // in the shared model.
  defaultGlobals_ = globals_;
  Flow().output.clear();
  OutputReplaced();
  textDirty_ = true;
}

// Does not return: it marks the story as failed and throws. Continue clears the mark again when
// the error came from the lookahead. The place is added only when there is a thread with a pointer
// to name.
void StoryImpl::Error(const std::string& message) {
  hasError_ = true;
  std::string where;
  if (!Flow().callStack.threads.empty() && !CurrentPointer().IsNull()) {
    const Pointer& p = CurrentPointer();
    where = "(Ink Pointer -> " + model_.PathOf(p.container) + " -- index " +
            std::to_string(p.index) + "): ";
  }
  throw StoryError("RUNTIME ERROR: " + where + message);
}

void StoryImpl::Warning(const std::string& message) {
  std::string where;
  if (!CurrentPointer().IsNull()) where = "(" + PathOf(CurrentPointer()) + "): ";
  warnings_.push_back("RUNTIME WARNING: " + where + message);
}

// A negative index means the container itself, an index past its end means no object. Both -1
// results must be checked before indexing objs.
int StoryImpl::ObjAt(const Pointer& p) const {
  if (p.IsNull()) return -1;
  const Container& c = model_.containers[p.container];
  if (p.index < 0) return c.obj;
  if (p.index >= static_cast<int>(c.content.size())) return -1;
  return c.content[p.index];
}

// [SECTION] Continue: one line, and the lookahead past its end
std::string StoryImpl::Continue() {
  if (!CanContinue()) {
    if (hasError_) throw StoryError("The story stopped on an earlier error");
    throw StoryError("Can't continue - should check canContinue before calling Continue");
  }
  play_.didSafeExit = false;
  reachedEnd_ = false;
  Flow().output.clear();
  OutputReplaced();
  textDirty_ = true;
  batchObserving_ = true;
  // Both budgets are renewed for each call, so the limits hold for one line with its lookahead and
  // not for the whole story.
  stepBudget_ = kMaxStepsPerLine;
  lineTextBytes_ = 0;
  bool endsInNewline = false;
  try {
    // Steps until a line is known to be finished or the content runs out; a newline alone does not
    // finish a line, since glue after it may still take it back.
    do {
      endsInNewline = ContinueSingleStep();
      if (endsInNewline) break;
    } while (CanContinue());
    if (endsInNewline || !CanContinue()) {
      // Content ran out during the lookahead, so the state goes back to the end of the finished
      // line. CanContinue is asked again below because the restored flow may well have content
      // left for the next call.
      if (snapshotActive_) RestoreSnapshot();
      if (!CanContinue()) {
        if (Flow().callStack.CanPopThread()) {
          Error("Thread available to pop, threads should always be flat by the end of evaluation?");
        }
        // Running out is fine when choices wait or when DONE, END or a finished host call set
        // didSafeExit. Otherwise the type of the open frame decides which message helps the
        // writer.
        if (Flow().choices.empty() && !play_.didSafeExit) {
          if (Flow().callStack.CanPop(PushPop::Tunnel)) {
            Error(
                "unexpectedly reached end of content. Do you need a '->->' to return from a "
                "tunnel?");
          } else if (Flow().callStack.CanPop(PushPop::Function)) {
            Error("unexpectedly reached end of content. Do you need a '~ return'?");
          } else if (!Flow().callStack.CanPop()) {
            Error("ran out of content. Do you need a '-> DONE' or '-> END'?");
          } else {
            Error("unexpectedly reached end of content for unknown reason.");
          }
        }
      }
      play_.didSafeExit = false;
      sawLookaheadUnsafe_ = false;
    }
  } catch (const StoryError&) {
    if (snapshotActive_) {
      // The error came while looking past a finished line: give that line; the next call meets it.
      RestoreSnapshot();
      // Error has set this flag already; left set, it would make the next call refuse to run
      // instead of meeting the error itself.
      hasError_ = false;
      batchObserving_ = false;
      FireObservers();
      return CurrentText();
    }
    hasError_ = true;
    snapshotActive_ = false;
    journal_.clear();
    batchObserving_ = false;
    // The line failed, so its list of changed globals is dropped; the rethrow also skips
    // FireObservers.
    changedGlobals_.clear();
    throw;
  }
  batchObserving_ = false;
  FireObservers();
  return CurrentText();
}

// Makes one step, then compares the output with the snapshot taken at the last newline. It returns
// true when the line is certain to be complete, and by then the state is back at that newline.
bool StoryImpl::ContinueSingleStep() {
  ChargeSteps(1);
  Step();
  if (!CanContinue() && !Flow().callStack.FromGame()) TryFollowDefaultInvisibleChoice();
  // Text inside a string evaluation is on its way to the evaluation stack, so it says nothing
  // about the end of the line.
  if (!InStringEvaluation()) {
    // The fast path: as long as no item of the finished part was cut and only text or glue
    // follows, the appended items can be judged without building the whole text.
    if (snapshotActive_ && !prefixTouched_ && AppendedOutputIsPlain()) {
      // Only plain text came after the finished line: it extends the line once it is more than
      // white space (the line's text itself cannot change).
      if (AppendedOutputHasContent() || sawLookaheadUnsafe_) {
        RestoreSnapshot();
        return true;
      }
    } else if (snapshotActive_) {
      // The text of the snapshot does not change while it is active, so it is built once and
      // reused by later steps.
      if (!snapshotTextReady_) {
        std::string raw;
        TextAndTagsOf(snapshot_.flow.output, raw, snapshotText_, snapshotTags_);
        snapshotTagCount_ = snapshotTags_.size();
        snapshotTextReady_ = true;
      }
      BuildTextAndTags();
      const std::string& prev = snapshotText_;
      const std::string& curr = currentText_;
      // The newline must still stand where the finished line had it. From "Hi\n", going on to
      // "Hi\nYo" keeps it at index 2 and extends the text; glue that makes it "Hi Yo" puts a space
      // there, so the newline counts as removed.
      bool stillExists =
          curr.size() >= prev.size() && !prev.empty() && curr[prev.size() - 1] == '\n';
      bool noChange =
          snapshotTagCount_ == currentTags_.size() && prev.size() == curr.size() && stillExists;
      bool extended = false;
      bool removed = false;
      if (!noChange) {
        if (!stillExists) {
          // A newline taken back means the line goes on, so the snapshot is dropped below and
          // stepping continues.
          removed = true;
        } else if (currentTags_.size() > snapshotTagCount_) {
          // A tag that comes after the newline belongs to the next line and so ends this one.
          extended = true;
        } else {
          for (size_t i = prev.size(); i < curr.size(); ++i) {
            if (curr[i] != ' ' && curr[i] != '\t') {
              extended = true;
              break;
            }
          }
        }
      }
      // An external that may not run in the lookahead also ends it: after the restore, the next
      // Continue reaches the call again with no snapshot active and can make it.
      if (extended || sawLookaheadUnsafe_) {
        RestoreSnapshot();
        return true;
      }
      if (removed) DiscardSnapshot();
    }
    // With more content ahead the newline is provisional, so the state is saved once, at the first
    // such newline. With none ahead the present state is final and needs no way back.
    if (OutputEndsInNewline()) {
      if (CanContinue()) {
        if (!snapshotActive_) TakeSnapshot();
      } else {
        DiscardSnapshot();
      }
    }
  }
  return false;
}

// [SECTION] Stepping through containers
void StoryImpl::Step() {
  Pointer pointer = CurrentPointer();
  if (pointer.IsNull()) return;
  int obj = ObjAt(pointer);
  // Goes down to the first object that is not a container and counts a visit at each level on the
  // way. An empty container ends the descent and is then passed over by NextContent.
  while (obj >= 0 && model_.objs[obj].type == ObjType::Container) {
    int c = model_.objs[obj].container;
    VisitContainer(c, true);
    if (model_.containers[c].content.empty()) break;
    pointer = {c, 0};
    obj = ObjAt(pointer);
  }
  // Stored before the object runs, because the logic reads the current pointer, for instance for
  // visit indexes and error messages.
  CurrentPointerRef() = pointer;
  bool isLogic = PerformLogicAndFlowControl(obj);
  // The object may have ended the flow, as END does, or DONE on the last thread; there is nothing
  // left to add or advance.
  if (CurrentPointer().IsNull()) return;
  bool addToStream = !isLogic && obj >= 0;
  if (addToStream) {
    const Obj& o = model_.objs[obj];
    switch (o.type) {
      case ObjType::ChoicePoint:
        ProcessChoice(o, obj);
        break;
      case ObjType::Container:
        break;
      case ObjType::Text:
        // The same text object feeds either the evaluation stack or the line. BeginString turns
        // expression mode off, so text inside a string goes to the output until EndString collects
        // it.
        if (InExpression()) {
          Push(Value(std::string(model_.Text(o))));
        } else {
          PushSharedText(model_.Text(o));
        }
        break;
      case ObjType::Value: {
        const Value& value = model_.values[static_cast<size_t>(o.value)];
        if (InExpression()) {
          // Context -1 means not yet resolved. It is resolved here, when the pointer is pushed,
          // because the running frame decides which variable the name means.
          if (value.Kind() == ValueKind::VariablePointer && value.ContextIndex() == -1) {
            const std::string& name = value.AsString();
            Push(Value::VariablePointer(name, ContextForVariable(name)));
          } else {
            Push(value);
          }
        }
        // Any other value outside an evaluation (hand-written or older files) is not text: ink's
        // original runtime leaves it out of the line.
        break;
      }
      case ObjType::Glue:
        if (!InExpression()) PushOutput(OutItem{OutKind::Glue, TextClass::Other, {}, {}});
        break;
      case ObjType::Tag:
        if (InExpression()) {
          // The stack height is kept with the tag so that ProcessChoice can tell which string it
          // belongs to.
          tagStack_.push_back({play_.evalStack.size(), std::string(model_.Text(o))});
        } else {
          PushOutput(OutItem{OutKind::Tag, TextClass::Other, {}, model_.Text(o)});
        }
        break;
      case ObjType::Void:
        if (InExpression()) Push(Value());
        break;
      default:
        break;
    }
  }
  // Must come before the fork below, so that the new thread starts on the object after the
  // command.
  NextContent();
  if (obj >= 0 && model_.objs[obj].type == ObjType::Control &&
      model_.objs[obj].code == uint8_t(Cmd::StartThread)) {
    CallStack& cs = Flow().callStack;
    if (cs.threads.size() >= kMaxThreads)
      Error("more than " + std::to_string(kMaxThreads) + " threads started");
    // The copy goes on top and runs first. The thread below still points at the object after the
    // command; once the copy is popped, NextContent steps past that object, so only the fork runs
    // it.
    Thread t = cs.Current();
    cs.counter = WrapIncrement(cs.counter);
    t.index = cs.counter;
    cs.threads.push_back(std::move(t));
  }
}

// A container flagged to count at its start only is skipped when it is entered further in. Old
// counts go to the journal before they change, or a restored snapshot would keep the visits of the
// lookahead.
void StoryImpl::VisitContainer(int c, bool atStart) {
  const Container& con = model_.containers[c];
  if (!con.CountStartOnly() || atStart) {
    if (con.VisitsCounted()) {
      if (snapshotActive_) JournalInt(JournalKind::Visit, c, visits_[c]);
      visits_[c] = WrapIncrement(visits_[c]);
      MarkCountSet(c);
    }
    if (con.TurnsCounted()) {
      if (snapshotActive_) JournalInt(JournalKind::Turn, c, turns_[c]);
      turns_[c] = play_.turnIndex;
      MarkCountSet(c);
    }
  }
}

void StoryImpl::JournalInt(JournalKind kind, int index, int old) {
  if (FirstChangeInSnapshot(kind, index))
    journal_.push_back(JournalEntry{kind, index, old, Value()});
}

// A slot is journalled once a snapshot: its value when the lookahead began is all a restore needs,
// and a loop that keeps changing it must not keep a copy of every value.
bool StoryImpl::FirstChangeInSnapshot(JournalKind kind, int index) {
  // Each slot holds the epoch in which it was last journalled. A new snapshot raises the epoch,
  // which makes the old marks stale without clearing the tables.
  std::vector<uint32_t>& marks = journalMarks_[static_cast<size_t>(kind)];
  const size_t at = static_cast<size_t>(index);
  if (at >= marks.size()) marks.resize(at + 1, 0);
  if (marks[at] == snapshotEpoch_) return false;
  marks[at] = snapshotEpoch_;
  return true;
}

// Every kind of work draws on this one budget: steps, output scans and bytes of text. Running
// below zero throws.
void StoryImpl::ChargeSteps(long long steps) {
  stepBudget_ -= steps;
  if (stepBudget_ < 0) {
    Error("the story ran " + std::to_string(kMaxStepsPerLine) +
          " steps without finishing a line (an endless loop?)");
  }
}

// Adds up the bytes written during the line, even if they are trimmed later, so a loop that writes
// and cuts text still meets the limit. The same bytes also cost steps.
void StoryImpl::ChargeText(size_t bytes) {
  lineTextBytes_ += bytes;
  if (lineTextBytes_ > kMaxLineTextBytes) {
    Error("one line wrote more than " + std::to_string(kMaxLineTextBytes >> 20) +
          " MB of text (an endless loop?)");
  }
  ChargeSteps(static_cast<long long>(bytes / kTextBytesPerStep));
}

// Moves to the pending divert if there is one, otherwise to the next object, and unwinds functions
// and threads that have run out of content.
void StoryImpl::NextContent() {
  // A loop rather than recursion: returning from many nested calls at once must not deepen the
  // stack.
  for (;;) {
    Thread& thread = Flow().callStack.Current();
    // Recorded before the move, since VisitChangedContainersDueToDivert compares the old place
    // with the new one.
    thread.previous = thread.stack.back().pointer;
    if (!play_.diverted.IsNull()) {
      CurrentPointerRef() = play_.diverted;
      // Cleared at once, or the next call would take the same divert again.
      play_.diverted = Pointer{};
      VisitChangedContainersDueToDivert();
      if (!CurrentPointer().IsNull()) return;
    }
    if (IncrementContentPointer()) return;
    bool didPop = false;
    CallStack& cs = Flow().callStack;
    if (cs.CanPop(PushPop::Function)) {
      PopCallStack();
      // A function that ran off its end still owes its caller a value, so an expression gets an
      // empty one.
      if (InExpression()) Push(Value());
      didPop = true;
    } else if (cs.CanPopThread()) {
      cs.threads.pop_back();
      didPop = true;
    } else {
      TryExitFunctionEvaluationFromGame();
    }
    // After a pop the pointer is the caller's and still stands on the divert that made the call,
    // so another round steps past it. A null pointer means there is nothing to go on with.
    if (!didPop || CurrentPointer().IsNull()) return;
  }
}

// Moves one object on; past the end of a container it climbs to the place after that container in
// its parent. From index 2 of a container with 3 items that sits at index 4, the next place is
// index 5 of the parent, and the climb repeats if that is past the end too.
bool StoryImpl::IncrementContentPointer() {
  bool ok = true;
  Pointer p = CurrentPointer();
  if (p.IsNull()) return false;
  p.index++;
  while (p.index >= static_cast<int>(model_.containers[p.container].content.size())) {
    ok = false;
    const Container& c = model_.containers[p.container];
    // The root has no parent, and a container with a negative indexInParent has no following
    // sibling to go to. Either ends the climb, and the pointer becomes null.
    if (c.parent < 0 || c.indexInParent < 0) break;
    p = Pointer{c.parent, c.indexInParent + 1};
    ok = true;
  }
  if (!ok) p = Pointer{};
  CurrentPointerRef() = p;
  return ok;
}

// Counts a visit for the containers a jump enters, and leaves out those the story was already
// inside. The pointer must hold the target before the call, and the thread's previous pointer the
// place left.
void StoryImpl::VisitChangedContainersDueToDivert() {
  const Pointer prev = Flow().callStack.Current().previous;
  const Pointer pointer = CurrentPointer();
  if (pointer.IsNull() || pointer.index == -1) return;
  prevContainers_.clear();
  if (!prev.IsNull()) {
    int prevObj = ObjAt(prev);
    // If the place left was itself a container, that container counts as already entered, not just
    // the one around it.
    int ancestor = (prevObj >= 0 && model_.objs[prevObj].type == ObjType::Container)
                       ? model_.objs[prevObj].container
                       : prev.container;
    while (ancestor >= 0) {
      prevContainers_.push_back(ancestor);
      ancestor = model_.containers[ancestor].parent;
    }
  }
  int child = ObjAt(pointer);
  if (child < 0) return;
  int ancestor = model_.objs[child].parent;
  bool allAtStart = true;
  while (ancestor >= 0) {
    const Container& c = model_.containers[ancestor];
    bool inPrev = std::find(prevContainers_.begin(), prevContainers_.end(), ancestor) !=
                  prevContainers_.end();
    // Ancestors above a shared one are shared as well, so the walk can end here. Containers that
    // count at their start only go on, because jumping back to their first item is a new visit.
    if (inPrev && !c.CountStartOnly()) break;
    // True while each level is the first item of the one above. If the target is item 0 of an
    // inner container that is item 1 of an outer one, the inner is entered at its start, the outer
    // and everything above it are not.
    bool atStart = !c.content.empty() && c.content[0] == child && allAtStart;
    if (!atStart) allAtStart = false;
    VisitContainer(ancestor, atStart);
    child = c.obj;
    ancestor = c.parent;
  }
}

// [SECTION] Call stack
void StoryImpl::PushCallElement(PushPop type) {
  CallStack& cs = Flow().callStack;
  if (cs.Current().stack.size() >= kMaxCallDepth) {
    Error("the call stack grew deeper than " + std::to_string(kMaxCallDepth) +
          " (endless recursion?)");
  }
  Element e;
  // The new frame begins at the caller's place; NextContent then moves it to the pending divert,
  // while the frame below keeps the place of the call.
  e.pointer = cs.Top().pointer;
  e.type = type;
  // Marks where the function's output begins. PushOutput refuses newlines there until text with
  // content arrives, and PopCallStack trims back to this point at the end.
  e.functionStart = static_cast<int>(Flow().output.size());
  e.evalHeight = static_cast<int>(play_.evalStack.size());
  cs.Current().stack.push_back(std::move(e));
}

// Leaving a function trims the white space at the end of its output, so a call in the middle of a
// sentence does not break the line.
void StoryImpl::PopCallStack() {
  CallStack& cs = Flow().callStack;
  if (cs.Top().type == PushPop::Function) {
    int start = cs.Top().functionStart;
    // A start of -1 means the function has already written text with content; the walk stops when
    // it meets such text.
    if (start < 0) start = 0;
    auto& out = Flow().output;
    for (int i = static_cast<int>(out.size()) - 1; i >= start; --i) {
      const OutItem& item = out[i];
      // Items that are not text are stepped over and kept, so white space before them can still be
      // trimmed.
      if (item.kind != OutKind::Text) continue;
      if (item.IsNewline() || item.IsInlineWhitespace()) {
        NoteOutputCut(static_cast<size_t>(i));
        out.erase(out.begin() + i);
        textDirty_ = true;
      } else {
        break;
      }
    }
  }
  if (!cs.CanPop()) Error("Mismatched push/pop in the call stack");
  cs.Current().stack.pop_back();
}

// Ends a function that the host called. The null pointer stops the stepping, and didSafeExit keeps
// Continue from reporting that the content ran out.
bool StoryImpl::TryExitFunctionEvaluationFromGame() {
  if (Flow().callStack.FromGame()) {
    CurrentPointerRef() = Pointer{};
    play_.didSafeExit = true;
    return true;
  }
  return false;
}

void StoryImpl::ForceEnd() {
  CallStack& cs = Flow().callStack;
  // The counter outlives the reset so that new threads do not take the indexes of earlier ones.
  int counter = cs.counter;
  cs.Reset(0);
  cs.counter = counter;
  Flow().choices.clear();
  choicesDirty_ = true;
  CurrentPointerRef() = Pointer{};
  cs.Current().previous = Pointer{};
  // Tells Continue that this end was intended, so running out of content is no error.
  play_.didSafeExit = true;
}

// [SECTION] Paths
Pointer StoryImpl::PointerAtPath(std::string_view path) {
  // An empty path gives a null pointer without an error; the caller has to check for it.
  if (path.empty()) return Pointer{};
  Resolved r = ResolvePath(model_, path, model_.containers[0].obj);
  if (r.pointer.IsNull()) {
    Error("Failed to find content at path '" + std::string(path) +
          "', and no approximation of it was possible.");
  }
  return r.pointer;
}

Pointer StoryImpl::DivertTargetPointer(const Obj& o, int objIndex) {
  Obj& m = model_.objs[objIndex];
  // cacheA is -2 before the first lookup, -3 after a failed one, and otherwise the container
  // number. The cache sits in the model, which stories can share, so it may only hold results that
  // do not depend on one story's state.
  if (m.cacheA == -2) {
    Resolved r = ResolvePath(model_, model_.Text(o), objIndex);
    if (r.pointer.IsNull()) {
      m.cacheA = -3;
    } else {
      Pointer p = r.pointer;
      // A path that names a container itself comes with a negative index; execution starts at its
      // first item.
      if (p.index < 0) p.index = 0;
      m.cacheA = p.container;
      m.cacheB = p.index;
    }
  }
  // A failed target gives a null pointer, which PerformLogicAndFlowControl turns into an error.
  if (m.cacheA < 0) return Pointer{};
  return Pointer{m.cacheA, m.cacheB};
}

int StoryImpl::ContainerAtPath(std::string_view path, int from) {
  // A negative `from` means the path starts at the root: the direct container lookup is tried
  // first, the general resolver after it. A path that ends at anything other than a container
  // gives -1.
  if (from < 0) {
    int c = model_.FindContainer(path);
    if (c >= 0) return c;
    from = model_.containers[0].obj;
  }
  Resolved r = ResolvePath(model_, path, from);
  if (r.obj >= 0 && model_.objs[r.obj].type == ObjType::Container)
    return model_.objs[r.obj].container;
  return -1;
}

// [SECTION] Choices
bool StoryImpl::TryFollowDefaultInvisibleChoice() {
  auto& choices = Flow().choices;
  if (choices.empty()) return false;
  // One visible choice is enough to leave the decision to the player.
  for (const auto& c : choices) {
    if (!c.invisibleDefault) return false;
  }
  ChoiceRecord choice = std::move(choices[0]);  // choosing clears the choices
  CallStack& cs = Flow().callStack;
  cs.threads.clear();
  cs.threads.push_back(std::move(choice.thread));
  // While a snapshot is active the choice's own thread may come back with a restore, so the thread
  // followed here gets an index of its own.
  if (snapshotActive_) {
    Thread forked = cs.Current();
    cs.counter = WrapIncrement(cs.counter);
    forked.index = cs.counter;
    cs.threads.back() = std::move(forked);
  }
  ChooseTarget(choice, false);
  return true;
}

void StoryImpl::ChooseTarget(const ChoiceRecord& choice, bool incrementTurn) {
  // Without a container number the choice is followed by its written path.
  if (choice.target < 0) {
    ChoosePath(choice.targetPath, incrementTurn);
    return;
  }
  Flow().choices.clear();
  choicesDirty_ = true;
  CurrentPointerRef() = Pointer{choice.target, 0};
  if (incrementTurn) play_.turnIndex = WrapIncrement(play_.turnIndex);
  // Runs after the choice's thread has become the current one, so the visits are counted from the
  // place where the choice was offered.
  VisitChangedContainersDueToDivert();
}

void StoryImpl::ChoosePath(const std::string& path, bool incrementTurn) {
  Flow().choices.clear();
  choicesDirty_ = true;
  Pointer p = PointerAtPath(path);
  // A pointer to the container as a whole is turned into its first item;
  // VisitChangedContainersDueToDivert ignores index -1.
  if (!p.IsNull() && p.index == -1) p.index = 0;
  CurrentPointerRef() = p;
  if (incrementTurn) play_.turnIndex = WrapIncrement(play_.turnIndex);
  VisitChangedContainersDueToDivert();
}

// The index counts visible choices. With an invisible one followed by A and B, index 1 is B.
void StoryImpl::ChooseChoiceIndex(int index) {
  const auto& visible = CurrentChoices();
  // Tested before anything changes, so a wrong index leaves the story as it was and the host can
  // choose again.
  if (index < 0 || index >= static_cast<int>(visible.size())) {
    throw StoryError("choice out of range: " + std::to_string(index) + " (there are " +
                     std::to_string(visible.size()) + " choices)");
  }
  int seen = -1;
  ChoiceRecord chosen;
  for (auto& c : Flow().choices) {
    if (c.invisibleDefault) continue;
    if (++seen == index) {
      chosen = std::move(c);  // choosing clears the choices
      break;
    }
  }
  CallStack& cs = Flow().callStack;
  cs.threads.clear();
  cs.threads.push_back(std::move(chosen.thread));
  // The threads have been replaced by now, so a failure from here on marks the story as stopped.
  try {
    ChooseTarget(chosen, true);
  } catch (const StoryError&) {
    hasError_ = true;
    throw;
  }
}

void StoryImpl::ChoosePathString(std::string_view path) {
  // Drops the open calls, threads and choices first, so the new place does not return into the old
  // one.
  ForceEnd();
  try {
    ChoosePath(std::string(path), true);
  } catch (const StoryError&) {
    hasError_ = true;
    throw;
  }
}

const std::vector<Choice>& StoryImpl::CurrentChoices() {
  if (choicesDirty_) {
    publicChoices_.clear();
    for (const auto& c : Flow().choices) {
      if (c.invisibleDefault) continue;
      // The index handed out is the position among the visible choices, which is what
      // ChooseChoiceIndex expects back.
      publicChoices_.push_back(Choice{c.text, c.tags, static_cast<int>(publicChoices_.size())});
    }
    choicesDirty_ = false;
  }
  return publicChoices_;
}

// Takes the choice's parts off the evaluation stack as its flags direct: 1 a condition, 4 the
// choice-only text, 2 the start text; 8 makes it an invisible default and 16 hides it once its
// target was visited. Code 19 thus pops a condition and a start text, and offers the choice once.
void StoryImpl::ProcessChoice(const Obj& o, int objIndex) {
  bool show = true;
  if (o.code & 1) {
    Value cond = Pop();
    if (!Truthy(cond)) show = false;
  }
  std::vector<std::string> tags;
  std::string startText;
  std::string choiceOnlyText;
  auto popString = [&]() {
    Value s = Pop();
    if (s.Kind() != ValueKind::String)
      Error("Expected the text of a choice on the evaluation stack");
    // After the pop the stack is as high as it was before the string was pushed, which is the
    // height stored with the string's tags. They come off last first, so inserting at the front
    // restores their order.
    while (!tagStack_.empty() && tagStack_.back().height == play_.evalStack.size()) {
      tags.insert(tags.begin(), std::move(tagStack_.back().text));
      tagStack_.pop_back();
    }
    return s.AsString();
  };
  if (o.code & 4) choiceOnlyText = popString();
  if (o.code & 2) startText = popString();
  Obj& m = model_.objs[objIndex];
  if (m.cacheA == -2) {
    int c = ContainerAtPath(model_.Text(o), objIndex);
    m.cacheA = c < 0 ? -3 : c;
  }
  if (m.cacheA < 0) Error("Choice target not found: " + std::string(model_.Text(o)));
  int target = m.cacheA;
  if (o.code & 16) {
    if (VisitCount(target) > 0) show = false;
  }
  // Left until here because the texts and their tags must come off the stacks even when the choice
  // is hidden; otherwise they would be taken for a later value.
  if (!show) return;
  ChoiceRecord choice;
  // Paths are written out only when a state is saved.
  choice.target = target;
  choice.source = Pointer{o.parent, model_.IndexInParent(objIndex)};
  choice.invisibleDefault = (o.code & 8) != 0;
  // The fork keeps the call stack as it is now, so choosing later resumes with the same open
  // calls.
  choice.thread = Flow().callStack.Fork();
  choice.originalThreadIndex = choice.thread.index;
  std::string text = startText + choiceOnlyText;
  // Trims blanks at both ends of the joined text; a text of blanks alone becomes empty.
  size_t b = text.find_first_not_of(" \t");
  size_t e = text.find_last_not_of(" \t");
  choice.text = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
  choice.tags = std::move(tags);
  if (Flow().choices.size() >= kMaxPendingChoices) {
    Error("more than " + std::to_string(kMaxPendingChoices) +
          " choices offered at once (an endless loop?)");
  }
  Flow().choices.push_back(std::move(choice));
  choicesDirty_ = true;
}

bool StoryImpl::Truthy(const Value& v) {
  if (v.Kind() == ValueKind::DivertTarget) {
    Error("Shouldn't use a divert target (to " + v.AsString() +
          ") as a conditional value. Did you intend a function call 'likeThis()' or a read count "
          "check 'likeThis'? (no arrows)");
  }
  return v.AsBool();
}

// [SECTION] Counts and the evaluation stack
int StoryImpl::VisitCount(int c) {
  // A container whose visits are not counted has no meaningful number, so asking is an error and
  // not a silent 0.
  if (!model_.containers[c].VisitsCounted()) {
    Error("Read count for target (" + std::string(model_.containers[c].name) + ") unknown.");
  }
  return visits_[c];
}

int StoryImpl::VisitCountAtPathString(std::string_view path) const {
  const int c = model_.FindContainer(path);
  if (c < 0) throw StoryError("No container at path " + std::string(path));
  // Unlike VisitCount, this gives the host 0 for a container that is not counted; an unknown path
  // throws.
  return model_.containers[c].VisitsCounted() ? visits_[c] : 0;
}

int StoryImpl::TurnsSince(int c) {
  if (!model_.containers[c].TurnsCounted()) {
    Error("TURNS_SINCE() for target (" + std::string(model_.containers[c].name) + ") unknown.");
  }
  int t = turns_[c];
  // -1 stands for not visited yet. A container last entered on turn 3 gives 2 on turn 5.
  return t == kNoTurn ? -1 : WrapSubtract(play_.turnIndex, t);
}

void StoryImpl::Push(Value v) {
  if (play_.evalStack.size() >= kMaxEvalStack) {
    Error("the evaluation stack grew past " + std::to_string(kMaxEvalStack) + " values");
  }
  play_.evalStack.push_back(std::move(v));
}

Value StoryImpl::Pop() {
  // Error throws, so back() is not reached on an empty stack.
  if (play_.evalStack.empty()) Error("trying to pop from an empty evaluation stack");
  Value v = std::move(play_.evalStack.back());
  play_.evalStack.pop_back();
  return v;
}

// [SECTION] Logic and flow control
bool StoryImpl::PerformLogicAndFlowControl(int objIndex) {
  // The result tells Step whether the object has been dealt with; false leaves content to be added
  // to the output or the evaluation stack.
  if (objIndex < 0) return false;
  const Obj& o = model_.objs[objIndex];
  switch (o.type) {
    case ObjType::Divert: {
      if (o.conditional) {
        Value cond = Pop();
        // A failed condition still counts as handled: no divert is set, so NextContent simply goes
        // on to the next object.
        if (!Truthy(cond)) return true;
      }
      DivertKind kind = static_cast<DivertKind>(o.code);
      if (o.variableTarget) {
        Value target = GetVariableValue(model_.Text(o), -1);
        if (target.IsNull()) {
          Error("Tried to divert using a target from a variable that could not be found (" +
                std::string(model_.Text(o)) + ")");
        }
        if (target.Kind() != ValueKind::DivertTarget) {
          std::string msg = "Tried to divert to a target from a variable, but the variable (" +
                            std::string(model_.Text(o)) + ") didn't contain a divert target, it ";
          if (target.Kind() == ValueKind::Int && target.AsInt() == 0) {
            msg += "was empty/null (the value 0).";
          } else {
            msg += "contained '" + target.ToString() + "'.";
          }
          Error(msg);
        }
        // The target is set aside and taken up by NextContent, after the frame for a function or
        // tunnel has been pushed; the order leaves the caller's own pointer on the divert.
        play_.diverted = PointerAtPath(target.AsString());
      } else if (kind == DivertKind::External) {
        CallExternal(o);
        return true;
      } else {
        play_.diverted = DivertTargetPointer(o, objIndex);
      }
      if (kind == DivertKind::Function || kind == DivertKind::Tunnel) {
        PushCallElement(kind == DivertKind::Function ? PushPop::Function : PushPop::Tunnel);
      }
      // Covers both ways of finding the target, including a variable whose path is empty.
      if (play_.diverted.IsNull())
        Error("Divert resolution failed: " + std::string(model_.Text(o)));
      return true;
    }
    case ObjType::Control:
      PerformControl(static_cast<Cmd>(o.code));
      return true;
    case ObjType::VarRef: {
      Obj& m = model_.objs[objIndex];
      // Temporaries and later globals stay at -2 and are looked up by name each time, since their
      // place can differ from story to story.
      if (m.cacheA == -2) {
        auto it = globalIndex_.find(model_.Text(o));
        // Only globals every story declares at its start have the same index in all of them.
        if (it != globalIndex_.end() && it->second < static_cast<int>(defaultGlobals_.size()))
          m.cacheA = it->second;
      }
      Value found;
      if (m.cacheA >= 0) {
        const Value& g = globals_[m.cacheA];
        // A global can hold a reference to another variable; the value wanted is the one it refers
        // to.
        if (g.Kind() == ValueKind::VariablePointer) {
          found = GetVariableValue(g.AsString(), g.ContextIndex());
        } else {
          found = g;
        }
      } else {
        found = GetVariableValue(model_.Text(o), -1);
      }
      if (found.IsNull()) {
        Warning(
            "Variable not found: '" + std::string(model_.Text(o)) +
            "'. Using default value of 0 (false). This can happen with temporary variables if the "
            "declaration hasn't yet been hit. Globals are always given a default value on load if "
            "a "
            "value doesn't exist in the save state.");
        found = Value(0);
      }
      Push(std::move(found));
      return true;
    }
    case ObjType::ReadCount: {
      Obj& m = model_.objs[objIndex];
      if (m.cacheA == -2) {
        int c = ContainerAtPath(model_.Text(o), objIndex);
        m.cacheA = c < 0 ? -3 : c;
      }
      // An unknown container reads as 0 with a warning, so the expression still finds a value on
      // the stack.
      if (m.cacheA < 0) {
        Warning("Failed to find container for read count at " + std::string(model_.Text(o)));
        Push(Value(0));
      } else {
        Push(Value(VisitCount(m.cacheA)));
      }
      return true;
    }
    case ObjType::VarAssign: {
      Value v = Pop();
      Assign(o, std::move(v));
      return true;
    }
    case ObjType::Native: {
      Push(CallNative(static_cast<Native>(o.code)));
      return true;
    }
    default:
      return false;
  }
}

// [SECTION] Control commands
void StoryImpl::PerformControl(Cmd cmd) {
  switch (cmd) {
    case Cmd::EvalStart:
      InExpression() = true;
      break;
    case Cmd::EvalEnd:
      InExpression() = false;
      break;
    case Cmd::EvalOutput:
      if (!play_.evalStack.empty()) {
        Value v = Pop();
        // An empty value, such as the result of a function that returns nothing, writes nothing.
        if (!v.IsNull()) PushText(v.ToString());
      }
      break;
    case Cmd::NoOp:
      break;
    case Cmd::Duplicate:
      if (play_.evalStack.empty()) Error("nothing to duplicate on the evaluation stack");
      Push(Value(play_.evalStack.back()));
      break;
    case Cmd::PopEvaluatedValue:
      Pop();
      break;
    case Cmd::PopFunction:
    case Cmd::PopTunnel:
      ReturnFromCall(cmd);
      break;
    case Cmd::BeginString:
      // The marker shows EndString where the string began. Expression mode goes off after it so
      // that the content up to the end of the string is written as output.
      PushOutput(OutItem{OutKind::BeginString, TextClass::Other, {}, {}});
      InExpression() = false;
      break;
    case Cmd::BeginTag:
      PushOutput(OutItem{OutKind::BeginTag, TextClass::Other, {}, {}});
      break;
    case Cmd::EndTag:
      EndTag();
      break;
    case Cmd::EndString:
      EndString();
      break;
    case Cmd::ChoiceCount:
      // Counts the pending choices as they stand, invisible defaults included.
      Push(Value(static_cast<int>(Flow().choices.size())));
      break;
    case Cmd::Turns:
      Push(Value(WrapIncrement(play_.turnIndex)));
      break;
    case Cmd::TurnsSince:
    case Cmd::ReadCount:
      PushCountOf(cmd);
      break;
    case Cmd::Random:
      Random();
      break;
    case Cmd::SeedRandom:
      SeedRandom();
      break;
    case Cmd::VisitIndex:
      // Turns the count into an index from zero: the first visit gives 0.
      Push(Value(WrapSubtract(VisitCount(CurrentPointer().container), 1)));
      break;
    case Cmd::SequenceShuffleIndex:
      Push(Value(NextSequenceShuffleIndex()));
      break;
    // Step does the fork itself, once the pointer has moved past this command.
    case Cmd::StartThread:
      break;
    case Cmd::Done:
      Done();
      break;
    case Cmd::End:
      ForceEnd();
      reachedEnd_ = true;
      break;
    case Cmd::ListFromInt:
      ListFromInt();
      break;
    case Cmd::ListRange:
      ListRangeOnStack();
      break;
    case Cmd::ListRandom:
      ListRandom();
      break;
  }
}

// ~ return and ->->: back to the caller, or on to the target a tunnel names.
void StoryImpl::ReturnFromCall(Cmd cmd) {
  PushPop popType = cmd == Cmd::PopFunction ? PushPop::Function : PushPop::Tunnel;
  Value overrideTarget;
  if (popType == PushPop::Tunnel) {
    // A tunnel return finds a value on the stack in either case: an empty one for a plain return,
    // or a divert target to go on to.
    Value popped = Pop();
    if (popped.Kind() == ValueKind::DivertTarget) {
      overrideTarget = std::move(popped);
    } else if (!popped.IsNull()) {
      Error("Expected void if ->-> doesn't override target");
    }
  }
  // When the host made the call there is no story frame to return to, and a returned value stays
  // on the evaluation stack.
  if (TryExitFunctionEvaluationFromGame()) return;
  CallStack& cs = Flow().callStack;
  if (cs.Top().type != popType || !cs.CanPop()) {
    auto name = [](PushPop t) {
      return t == PushPop::Function ? std::string("function return statement (~ return)")
                                    : std::string("tunnel onwards statement (->->)");
    };
    std::string expected = name(cs.Top().type);
    if (!cs.CanPop()) expected = "end of flow (-> END or choice)";
    Error("Found " + name(popType) + ", when expected " + expected);
  }
  PopCallStack();
  // Set after the pop, so NextContent moves the caller's frame to the named target and not past
  // the tunnel call.
  if (!overrideTarget.IsNull()) play_.diverted = PointerAtPath(overrideTarget.AsString());
}

// In a string evaluation the tag's text becomes a tag of its own; elsewhere the tag ends in the
// output.
void StoryImpl::EndTag() {
  if (InStringEvaluation()) {
    auto& out = Flow().output;
    std::vector<std::string_view> parts;
    size_t i = out.size();
    while (i > 0) {
      --i;
      if (out[i].kind == OutKind::BeginTag) break;
      if (out[i].kind == OutKind::Text) parts.push_back(out[i].Text());
    }
    std::string text;
    // Collected from the end, so joined in reverse. This has to happen before the resize, because
    // the parts are views into the items it removes.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) text += *it;
    NoteOutputCut(i);
    out.resize(i);
    textDirty_ = true;
    // The string's own value is not pushed yet, so this is the height ProcessChoice will see after
    // popping it.
    tagStack_.push_back({play_.evalStack.size(), CleanWhitespace(text)});
  } else {
    PushOutput(OutItem{OutKind::EndTag, TextClass::Other, {}, {}});
  }
}

// The text since the string began, pushed as one value; tags met inside stay in the output.
void StoryImpl::EndString() {
  auto& out = Flow().output;
  size_t i = out.size();
  std::vector<OutItem> retained;
  std::vector<size_t> parts;
  while (i > 0) {
    --i;
    if (out[i].kind == OutKind::BeginString) break;
    // Copied, because the resize below removes the originals.
    if (out[i].kind == OutKind::Tag) retained.push_back(out[i]);
    if (out[i].kind == OutKind::Text) parts.push_back(i);
  }
  size_t bytes = 0;
  for (size_t part : parts) bytes += out[part].Text().size();
  // The total size is checked before the string is built, so an oversized one is not allocated
  // first.
  CheckStringSize(bytes);
  std::string text;
  text.reserve(bytes);
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) text += out[*it].Text();
  NoteOutputCut(i);
  out.resize(i);
  textDirty_ = true;
  // Pushed again only after the cut, which also removes the string marker, so the tags land in the
  // output around the string.
  for (auto it = retained.rbegin(); it != retained.rend(); ++it) PushOutput(std::move(*it));
  InExpression() = true;
  Push(Value(std::move(text)));
}

// TURNS_SINCE and READ_COUNT of the divert target on the stack.
void StoryImpl::PushCountOf(Cmd cmd) {
  Value target = Pop();
  if (target.Kind() != ValueKind::DivertTarget) {
    std::string extra;
    if (target.Kind() == ValueKind::Int) {
      extra =
          ". Did you accidentally pass a read count ('knot_name') instead of a target ('-> "
          "knot_name')?";
    }
    Error(
        "TURNS_SINCE / READ_COUNT expected a divert target (knot, stitch, label name), but "
        "saw " +
        target.ToString() + extra);
  }
  // The -1 asks for a lookup from the root, as the target's path does not depend on the current
  // place.
  int c = ContainerAtPath(target.AsString(), -1);
  int count;
  if (c >= 0) {
    count = cmd == Cmd::TurnsSince ? TurnsSince(c) : VisitCount(c);
  } else {
    // The same answers a container gives that was not visited yet: -1 turns, 0 reads.
    count = cmd == Cmd::TurnsSince ? -1 : 0;
    Warning("Failed to find container for lookup at " + target.AsString());
  }
  Push(Value(count));
}

// [SECTION] Randomness: RANDOM and SEED_RANDOM
void StoryImpl::Random() {
  // The maximum was pushed last and so comes off first.
  Value maxV = Pop();
  Value minV = Pop();
  if (minV.Kind() != ValueKind::Int)
    Error("Invalid value for minimum parameter of RANDOM(min, max)");
  if (maxV.Kind() != ValueKind::Int)
    Error("Invalid value for maximum parameter of RANDOM(min, max)");
  // Computed in 64 bits, since the distance between two ints can exceed an int. For RANDOM(1, 6)
  // the range is 6, and a draw of 10 gives 10 % 6 + 1 = 5.
  int64_t range = static_cast<int64_t>(maxV.AsInt()) - minV.AsInt() + 1;
  if (range <= 0) {
    Error("RANDOM was called with minimum as " + minV.ToString() + " and maximum as " +
          maxV.ToString() + ". The maximum must be larger");
  }
  int64_t next = NextRandom(static_cast<int64_t>(play_.seed) + play_.previousRandom);
  int64_t chosen = next % range + minV.AsInt();
  Push(Value(static_cast<int>(chosen)));
  // The raw draw is kept as the state for the next one. It is part of play_, so a restored
  // snapshot draws the same number again.
  play_.previousRandom = static_cast<int>(next);
}

void StoryImpl::SeedRandom() {
  Value s = Pop();
  if (s.Kind() != ValueKind::Int) Error("Invalid value passed to SEED_RANDOM");
  play_.seed = s.AsInt();
  // Without this reset the numbers after SEED_RANDOM would still depend on earlier draws.
  play_.previousRandom = 0;
  // The command stands in an expression, which expects a value back, so an empty one is pushed.
  Push(Value());
}

// DONE ends the current thread, or the flow when it is the last.
void StoryImpl::Done() {
  CallStack& cs = Flow().callStack;
  if (cs.CanPopThread()) {
    // Ending a thread uncovers the one below it, and stepping goes on there.
    cs.threads.pop_back();
  } else {
    play_.didSafeExit = true;
    CurrentPointerRef() = Pointer{};
  }
}

// [SECTION] List commands
void StoryImpl::ListFromInt() {
  Value intVal = Pop();
  Value listName = Pop();
  if (intVal.Kind() != ValueKind::Int) {
    Error("Passed non-integer when creating a list element from a numerical value.");
  }
  const ListDefinition* def = model_.FindList(listName.AsString());
  if (!def) Error("Failed to find LIST called " + listName.AsString());
  InkList list;
  // The origin is set before the search, so a number that matches no item gives an empty list that
  // still knows its definition.
  list.Origins.push_back(def->name);
  for (const auto& [name, value] : def->items) {
    if (value == intVal.AsInt()) {
      list.Items.push_back({def->name, name, value});
      break;
    }
  }
  Push(Value(std::move(list)));
}

void StoryImpl::ListRangeOnStack() {
  Value maxV = Pop();
  Value minV = Pop();
  Value target = Pop();
  if (target.Kind() != ValueKind::List || minV.IsNull() || maxV.IsNull()) {
    Error("Expected list, minimum and maximum for LIST_RANGE");
  }
  Push(ListRange(target.AsList(), minV, maxV));
}

void StoryImpl::ListRandom() {
  Value listV = Pop();
  if (listV.Kind() != ValueKind::List) Error("Expected list for LIST_RANDOM");
  const InkList& list = listV.AsList();
  InkList result;
  // An empty list gives an empty result and makes no draw, so later random numbers are not
  // shifted.
  if (!list.Items.empty()) {
    int64_t next = NextRandom(static_cast<int64_t>(play_.seed) + play_.previousRandom);
    int64_t index = next % static_cast<int64_t>(list.Items.size());
    const ListItem& item = list.Items[static_cast<size_t>(index)];
    result.Origins.push_back(item.OriginName);
    result.Items.push_back(item);
    play_.previousRandom = static_cast<int>(next);
  }
  Push(Value(std::move(result)));
}

// Works out one pick of a shuffle without stored state: it replays the round from its beginning up
// to the wanted pick. The random state used by RANDOM is neither read nor changed.
int StoryImpl::NextSequenceShuffleIndex() {
  Value numElements = Pop();
  if (numElements.Kind() != ValueKind::Int)
    Error("expected number of elements in sequence for shuffle index");
  int container = CurrentPointer().container;
  int count = numElements.AsInt();
  Value seqCount = Pop();
  int seq = seqCount.AsInt();
  // Must come before the division and the modulo below.
  if (count <= 0) Error("a shuffle needs at least one element");
  // Each full pass through the elements is a round with its own order. With 3 elements and a
  // sequence count of 7, loopIndex is 2 and iterationIndex 1: the second pick of the third round.
  int loopIndex = seq / count;
  int iterationIndex = seq % count;
  const std::string& path = model_.PathOf(container);
  int64_t hash = 0;
  for (unsigned char ch : path) hash += ch;
  // The path, the round and the seed fix the order, so calls for the same round agree on it.
  int64_t state = hash + loopIndex + play_.seed;
  std::vector<int> unpicked(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) unpicked[i] = i;
  for (int i = 0; i <= iterationIndex; ++i) {
    state = NextRandom(state);
    size_t chosen = static_cast<size_t>(state % static_cast<int64_t>(unpicked.size()));
    int chosenIndex = unpicked[chosen];
    // Taking out each pick keeps an element from coming up twice in a round.
    unpicked.erase(unpicked.begin() + static_cast<long>(chosen));
    if (i == iterationIndex) return chosenIndex;
  }
  return 0;
}

// [SECTION] Externals
void StoryImpl::CallExternal(const Obj& o) {
  const std::string_view name = model_.Text(o);
  auto it = externals_.find(name);
  // Left uncalled during the lookahead, because effects in the host could not be undone. The
  // arguments stay on the stack; the flag makes ContinueSingleStep restore the snapshot, which
  // brings this state back as well.
  if (it != externals_.end() && !it->second.lookaheadSafe && snapshotActive_) {
    sawLookaheadUnsafe_ = true;
    return;
  }
  if (it == externals_.end()) {
    // With no binding, a function of the same name in the story takes over. Its arguments are
    // still on the evaluation stack, where a story function expects them.
    int fallback = model_.NamedChild(0, name);
    if (fallback < 0) {
      Error("Trying to call EXTERNAL function '" + std::string(name) +
            "' which has not been bound, and fallback ink function could not be found.");
    }
    PushCallElement(PushPop::Function);
    play_.diverted = Pointer{fallback, 0};
    return;
  }
  if (static_cast<int>(play_.evalStack.size()) < o.args)
    Error("not enough arguments for EXTERNAL " + std::string(name));
  std::vector<Value> args(static_cast<size_t>(o.args));
  // The last argument is on top of the stack, so the vector is filled from its end.
  for (int i = o.args - 1; i >= 0; --i) args[static_cast<size_t>(i)] = Pop();
  Value result;
  try {
    result = it->second.fn(args);
  } catch (const StoryError&) {
    // Passed on unchanged; other standard exceptions are turned into a story error that names the
    // function.
    throw;
  } catch (const std::exception& e) {
    Error("EXTERNAL function '" + std::string(name) + "' failed: " + e.what());
  }
  Push(std::move(result));
}

// [SECTION] Lookahead snapshot
void StoryImpl::TakeSnapshot() {
  // Assigned rather than made anew: the copy reuses the buffers of the last snapshot.
  snapshot_.flow = Flow();
  snapshot_.play = play_;
  snapshotTextReady_ = false;  // made from the copied output if the slow comparison needs it
  journal_.clear();
  if (++snapshotEpoch_ == 0) {  // wrapped: forget every mark rather than mistake an old one for new
    for (auto& marks : journalMarks_) marks.assign(marks.size(), 0);
    snapshotEpoch_ = 1;
  }
  // Changes recorded past this count belong to the lookahead and are cut off again by a restore.
  changedAtSnapshot_ = changedGlobals_.size();
  snapshotOutputSize_ = Flow().output.size();
  prefixTouched_ = false;
  snapshotActive_ = true;
}

// Must be told of every removal, with the lowest index affected. It lowers the scan marks and, if
// the cut reaches into the finished line, sends ContinueSingleStep to the full text comparison.
void StoryImpl::NoteOutputCut(size_t from) {
  noBeginStringBelow_ = std::min(noBeginStringBelow_, from);
  noGlueBelow_ = std::min(noGlueBelow_, from);
  if (snapshotActive_ && from < snapshotOutputSize_) prefixTouched_ = true;
}

// Tags, markers and an output shorter than the snapshot's are not plain and need the full
// comparison.
bool StoryImpl::AppendedOutputIsPlain() const {
  const auto& out = Flow().output;
  if (out.size() < snapshotOutputSize_) return false;
  for (size_t i = snapshotOutputSize_; i < out.size(); ++i) {
    if (out[i].kind != OutKind::Text && out[i].kind != OutKind::Glue) return false;
  }
  return true;
}

bool StoryImpl::AppendedOutputHasContent() const {
  const auto& out = Flow().output;
  for (size_t i = snapshotOutputSize_; i < out.size(); ++i) {
    if (out[i].kind != OutKind::Text) continue;
    for (char c : out[i].Text()) {
      // Anything but a space or a tab counts, a newline included.
      if (c != ' ' && c != '\t') return true;
    }
  }
  return false;
}

// Puts the state back to the moment of TakeSnapshot. Globals and counts come from the journal, the
// flow and play state from the copy; the snapshot is used up by it.
void StoryImpl::RestoreSnapshot() {
  for (auto it = journal_.rbegin(); it != journal_.rend(); ++it) {
    switch (it->kind) {
      case JournalKind::Visit:
        visits_[it->index] = it->oldInt;
        break;
      case JournalKind::Turn:
        turns_[it->index] = it->oldInt;
        break;
      case JournalKind::Global:
        globals_[it->index] = std::move(it->oldValue);
        break;
    }
  }
  journal_.clear();
  if (changedGlobals_.size() > changedAtSnapshot_) changedGlobals_.resize(changedAtSnapshot_);
  // Swapped rather than moved: the snapshot keeps the buffers, and the next one copies into them.
  std::swap(static_cast<runtime::FlowPlay&>(Flow()), snapshot_.flow);
  // The output is a different list now, so the scan marks and the cached text and choices no
  // longer describe it.
  OutputReplaced();
  std::swap(play_, snapshot_.play);
  snapshotActive_ = false;
  textDirty_ = true;
  choicesDirty_ = true;
}

// Keeps what happened since the snapshot and only gives up the way back.
void StoryImpl::DiscardSnapshot() {
  snapshotActive_ = false;
  journal_.clear();
}

// [SECTION] Flows and bindings
void StoryImpl::SwitchFlow(std::string_view name) {
  // The snapshot was copied from the flow being left; restoring it later would put that flow's
  // content into the new one.
  if (snapshotActive_) DiscardSnapshot();
  std::string key(name);
  auto it = flows_.find(key);
  // A flow comes into being the first time its name is used, with a fresh call stack.
  if (it == flows_.end()) {
    runtime::Flow f;
    f.name = key;
    f.callStack.Reset(0);
    it = flows_.emplace(key, std::move(f)).first;
  }
  flow_ = &it->second;
  OutputReplaced();
  textDirty_ = true;
  choicesDirty_ = true;
}

void StoryImpl::RemoveFlow(std::string_view name) {
  std::string key(name);
  if (key == kDefaultFlow) throw StoryError("Cannot destroy default flow");
  // flow_ points at the entry about to be erased, so another flow must become current first. An
  // unknown name erases nothing.
  if (flow_->name == key) SwitchToDefaultFlow();
  flows_.erase(key);
}

void StoryImpl::BindExternal(std::string_view name,
                             std::function<Value(const std::vector<Value>&)> fn,
                             bool lookaheadSafe) {
  std::string key(name);
  // A name can be bound once; a second binding throws and leaves the first in place.
  if (externals_.count(key)) throw StoryError("Function '" + key + "' has already been bound.");
  // With lookaheadSafe false, CallExternal holds the call back while a snapshot is active.
  externals_[key] = External{std::move(fn), lookaheadSafe};
}

}  // namespace ink
