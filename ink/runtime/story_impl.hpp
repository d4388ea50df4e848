#pragma once
// The runtime behind ink::Story.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "ink/runtime/model.hpp"
#include "ink/runtime/state.hpp"
#include "ink/story.hpp"

namespace ink {

class StoryImpl {
 public:
  explicit StoryImpl(std::string_view json);
  // A fresh state on content already loaded (shared, never copied).
  explicit StoryImpl(std::shared_ptr<runtime::Model> content);
  const std::shared_ptr<runtime::Model>& Content() const { return content_; }

  bool CanContinue() const {
    return !Flow().callStack.threads.empty() && !CurrentPointer().IsNull() && !hasError_;
  }
  std::string Continue();
  void ChooseChoiceIndex(int index);
  void ChoosePathString(std::string_view path);
  const std::vector<Choice>& CurrentChoices();
  const std::string& CurrentText();
  const std::vector<std::string>& CurrentTags();

  bool HasVariable(std::string_view name) const {
    return globalIndex_.count(std::string(name)) > 0;
  }
  Value GetVariable(std::string_view name) const;
  void SetVariable(std::string_view name, const Value& value);
  std::vector<std::string> GlobalVariableNames() const { return globalNames_; }
  void ObserveVariable(std::string_view name,
                       std::function<void(const std::string&, const Value&)> fn);
  void RemoveAllVariableObservers() { observers_.clear(); }

  std::string StateToJson() const;
  void LoadStateJson(std::string_view json);
  void SetSeed(int seed) { play_.seed = seed; }
  void BindExternal(std::string_view name, std::function<Value(const std::vector<Value>&)> fn,
                    bool lookaheadSafe);
  void SwitchFlow(std::string_view name);
  void RemoveFlow(std::string_view name);
  void SwitchToDefaultFlow() { SwitchFlow(kDefaultFlow); }
  const std::vector<std::string>& Warnings() const { return warnings_; }
  int VisitCountAtPathString(std::string_view path) const;
  bool ReachedEnd() const { return reachedEnd_; }

  static constexpr const char* kDefaultFlow = "DEFAULT_FLOW";
  static constexpr int kNoTurn = -2147483647 - 1;  // never visited

 private:
  using Pointer = runtime::Pointer;
  struct External {
    std::function<Value(const std::vector<Value>&)> fn;
    bool lookaheadSafe = true;
  };

  // Stepping.
  bool ContinueSingleStep();
  void Step();
  void NextContent();
  bool IncrementContentPointer();
  void VisitContainer(int container, bool atStart);
  void VisitChangedContainersDueToDivert();
  bool PerformLogicAndFlowControl(int objIndex);
  void PerformControl(runtime::Cmd cmd);
  // PerformControl's longer commands.
  void ReturnFromCall(runtime::Cmd cmd);
  void EndTag();
  void EndString();
  void PushCountOf(runtime::Cmd cmd);
  void Random();
  void SeedRandom();
  void Done();
  void ListFromInt();
  void ListRangeOnStack();
  void ListRandom();
  bool TryFollowDefaultInvisibleChoice();
  void ProcessChoice(const runtime::Obj& o, int objIndex);
  void CallExternal(const runtime::Obj& o);
  void ChoosePath(const std::string& path, bool incrementTurn);
  void ChooseTarget(const runtime::ChoiceRecord& choice, bool incrementTurn);
  void ForceEnd();
  void PushCallElement(runtime::PushPop type);
  void PopCallStack();
  bool TryExitFunctionEvaluationFromGame();
  int NextSequenceShuffleIndex();
  Pointer PointerAtPath(std::string_view path);
  Pointer DivertTargetPointer(const runtime::Obj& o, int objIndex);
  int ContainerAtPath(std::string_view path, int from);
  int ObjAt(const Pointer& p) const;
  Pointer& CurrentPointerRef() { return Flow().callStack.Top().pointer; }
  const Pointer& CurrentPointer() const { return Flow().callStack.Top().pointer; }
  bool& InExpression() { return Flow().callStack.Top().inExpression; }
  std::string PathOf(const Pointer& p) const { return runtime::PointerPath(model_, p); }

  // Output.
  void PushText(std::string text);
  void PushSharedText(std::string_view text);  // text of the loaded content
  void PushTextOf(std::string_view text, std::string* owner);
  void PushOutput(runtime::OutItem item);
  void OutputReplaced();  // the flow's output was cleared, swapped or loaded
  void TrimNewlinesFromOutput();
  void RemoveExistingGlue();
  bool OutputEndsInNewline();
  bool OutputContainsContent();
  bool InStringEvaluation();
  void ChargeScan(size_t items);  // items of the output looked at, charged to the line's budget
  void BuildTextAndTags();
  static std::string CleanWhitespace(const std::string& s);
  static void CleanWhitespaceInto(const std::string& s, std::string& out);
  static void TextAndTagsOf(const std::vector<runtime::OutItem>& output, std::string& raw,
                            std::string& text, std::vector<std::string>& tags);

  // Values and variables.
  void Push(Value v);
  Value Pop();
  Value CallNative(runtime::Native op);
  // CallNative by the operands' family.
  Value ListBinaryOp(runtime::Native op, const Value& a, const Value& b);
  Value ListUnaryOp(runtime::Native op, const InkList& list);
  Value IntOp(runtime::Native op, int x, int y);
  Value FloatOp(runtime::Native op, const Value& a, float x, float y);
  Value StringOp(runtime::Native op, const std::string& x, const std::string& y);
  std::string JoinedText(const std::string& a, const std::string& b);
  void CheckStringSize(
      size_t bytes);  // a string about to be made: within the limit, its copy charged
  Value ListRange(const InkList& list, const Value& minV, const Value& maxV);
  InkList AllOfOrigins(const InkList& list) const;
  bool Truthy(const Value& v);
  Value GetVariableValue(std::string_view name, int contextIndex);
  Value* RawVariable(std::string_view name, int contextIndex);
  void Assign(const runtime::Obj& o, Value value);
  void SetGlobal(int index, Value value);
  void SetTemp(const std::string& name, Value value, bool declareNew, int contextIndex);
  int ContextForVariable(const std::string& name);
  void RetainListOrigins(const Value* oldValue, Value& newValue);
  Value ListItemNamed(std::string_view name) const;

  // Counts.
  int VisitCount(int container);
  int TurnsSince(int container);
  void JournalInt(runtime::JournalKind kind, int index, int old);
  bool FirstChangeInSnapshot(runtime::JournalKind kind, int index);
  void ChargeSteps(long long steps);  // an error once the line's budget is spent
  // Text written to the output or made into a string: within the line's limit, its copy charged.
  void ChargeText(size_t bytes);

  // Lookahead.
  void TakeSnapshot();
  void NoteOutputCut(size_t from);  // output items from `from` on are being removed
  bool AppendedOutputIsPlain() const;
  bool AppendedOutputHasContent() const;
  void RestoreSnapshot();
  void DiscardSnapshot();

  [[noreturn]] void Error(const std::string& message);
  void Warning(const std::string& message);

  runtime::Flow& Flow() { return *flow_; }
  const runtime::Flow& Flow() const { return *flow_; }
  void ResetGlobals();
  void FireObservers();

  friend struct StateJson;

  // The loaded content, shared by every story made from it. Its lazily resolved caches depend on
  // the content alone, so stories sharing it agree on them.
  std::shared_ptr<runtime::Model> content_;
  runtime::Model& model_;
  std::map<std::string, runtime::Flow> flows_;
  runtime::Flow* flow_ = nullptr;
  // Play state: with the current flow's FlowPlay, what a snapshot copies (see PlayState).
  runtime::PlayState play_;
  std::vector<runtime::TagMark> tagStack_;
  std::vector<Value> globals_;
  std::vector<Value> defaultGlobals_;
  std::vector<std::string> globalNames_;
  std::unordered_map<std::string, int, runtime::TextHash, std::equal_to<>> globalIndex_;
  std::vector<int> countIndexOf_;  // container -> slot in visit/turn arrays
  std::vector<int> visits_;
  std::vector<int> turns_;
  // The containers whose visit or turn entry has been set since the state began, so that saving
  // and loading a state cost what it holds, not what the story holds.
  std::vector<int> countsSet_;
  std::vector<uint8_t> countSet_;  // container -> listed in countsSet_
  void MarkCountSet(int c) {
    if (countSet_[static_cast<size_t>(c)]) return;
    countSet_[static_cast<size_t>(c)] = 1;
    countsSet_.push_back(c);
  }
  std::vector<int> countedContainers_;  // slot -> container
  bool reachedEnd_ = false;  // the last Continue met END (told apart from DONE for hosts)
  bool hasError_ = false;

  bool snapshotActive_ = false;
  runtime::Snapshot snapshot_;
  std::vector<runtime::JournalEntry> journal_;
  std::array<std::vector<uint32_t>, 3>
      journalMarks_;  // a kind's slot -> epoch it was journalled in
  uint32_t snapshotEpoch_ = 0;
  bool sawLookaheadUnsafe_ = false;
  std::string snapshotText_;
  std::vector<std::string> snapshotTags_;
  bool snapshotTextReady_ = false;
  size_t snapshotTagCount_ = 0;
  size_t snapshotOutputSize_ = 0;
  bool prefixTouched_ = false;
  std::vector<int> prevContainers_;
  Value listScratch_;

  bool textDirty_ = true;
  std::string currentText_;
  std::string rawText_;
  std::vector<std::string> currentTags_;
  std::vector<Choice> publicChoices_;
  bool choicesDirty_ = true;

  std::unordered_map<std::string, External, runtime::TextHash, std::equal_to<>> externals_;
  std::map<std::string, std::vector<std::function<void(const std::string&, const Value&)>>>
      observers_;
  bool batchObserving_ = false;
  std::vector<int> changedGlobals_;
  size_t changedAtSnapshot_ = 0;
  std::vector<std::string> warnings_;
  long long stepBudget_ = 0;
  size_t lineTextBytes_ = 0;
  // The output below these indices holds no BeginString / no Glue item, so the scans for the open
  // string evaluation and for glue stop there instead of walking the whole line again each step.
  size_t noBeginStringBelow_ = 0;
  size_t noGlueBelow_ = 0;
};

}  // namespace ink
