#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "game/core/actions/action_kinds.hpp"
#include "game/core/bus/bound_callback.hpp"
#include "game/core/process_state.hpp"

namespace engine {
class Scene;
}

namespace game {

// A handler of a parameterless record.
using Handler = BoundCallback<>;

// What a value handler receives: the shared object for a reference record, otherwise a read-only
// view of the publish's own copy (a handler that wants to change it takes the record by value).
template <class T>
using RecordArgument = std::conditional_t<ReferenceRecord<T>, T&, const T&>;

// A handler of a value record, e.g. `{this, &ChatPanel::OnPlaceMessage}`.
template <class T>
using ParameterizedAction = BoundCallback<RecordArgument<T>>;

namespace bus_detail {

// The live and kept invocation lists of one record type. An empty list stands for an absent key.
class SubscriberListsBase {
 public:
  virtual void RestoreKept() = 0;
  virtual void Clear() = 0;

 protected:
  ~SubscriberListsBase() = default;
};

// Every record type that was ever used, so that a scene unload reaches all of them.
void RegisterLists(SubscriberListsBase& lists);

// One per record type (`Record`), even where record types share a handler form.
template <class Record, class Callback>
class SubscriberLists final : public SubscriberListsBase {
 public:
  SubscriberLists() { RegisterLists(*this); }

  void RestoreKept() override { live = kept; }
  void Clear() override {
    live.clear();
    kept.clear();
  }

  std::vector<Callback> live;
  std::vector<Callback> kept;
};

template <class T>
struct HandlerOf {
  using Type = ParameterizedAction<T>;
};
template <EmptyAction T>
struct HandlerOf<T> {
  using Type = Handler;
};

// Created at the first use of T, before anything can register for it; kept in the process state.
template <class T>
SubscriberLists<T, typename HandlerOf<T>::Type>& ListsOf() {
  return ProcessState::Current().Get<SubscriberLists<T, typename HandlerOf<T>::Type>>();
}

template <class Callback>
void RemoveLast(std::vector<Callback>& list, const Callback& callback) {
  auto found = std::find(list.rbegin(), list.rend(), callback);
  if (found != list.rend()) list.erase(std::next(found).base());
}

// Lists this short are snapshot on the stack; longer ones pay one allocation per publish.
inline constexpr std::size_t InlineSnapshot = 8;

// Calls a snapshot of `list` in order: handlers added or removed meanwhile (also by nested
// publishes) change later deliveries only. An exception from a handler ends the delivery and
// propagates to the publisher.
template <class Callback, class... Args>
void Deliver(const std::vector<Callback>& list, Args&... args) {
  const std::size_t count = list.size();
  if (count == 0) return;
  if (count <= InlineSnapshot) {
    std::array<Callback, InlineSnapshot> snapshot;
    std::copy_n(list.data(), count, snapshot.data());
    for (std::size_t i = 0; i < count; ++i) snapshot[i](args...);
  } else {
    const std::vector<Callback> snapshot(list);
    for (const Callback& callback : snapshot) callback(args...);
  }
}

}  // namespace bus_detail

// The process-wide, synchronous, type-keyed event bus. A record's type is its address: a
// publish reaches every handler registered for that exact type, in registration order, on the
// publisher's call stack. Main thread only.
//
// Handlers are kept by value and compared by identity (same object and method, or same
// function), so the object a handler is bound to must remove it before it is destroyed: an
// object keeps its handlers in a `Subscriptions` member (subscriptions.hpp), which does that.
//
//   // a panel that listens while visible
//   subscriptions.Add<PlaceMessageAction>({this, &ActiveChatPanel::OnPlaceMessage}, true);
//   subscriptions.Clear();  // or when the panel is destroyed
//   // the story driver
//   PublisherSubscriber::Publish(PlaceMessageAction{line});
//   PublisherSubscriber::Publish<InputWasReleasedAction>();
//
// A record's kind fixes its form: parameterless records take a `Handler` (void()), value records a
// `ParameterizedAction<T>` (void(const T&), or void(T) for a private copy; void(T&) for a
// reference record). Mixing them up does not compile.
class PublisherSubscriber {
 public:
  // Once per process: a later unload of `scene` resets the bus to its kept handlers.
  static void Initialize(engine::Scene& scene);
  static bool IsInitialized();

  // Appends `handler` to T's list. Unless `unregisterOnLevelUnload` is set, it is also kept
  // and survives a scene unload. The same handler may be added more than once.
  template <EmptyAction T>
  static void AddSubscriber(Handler handler, bool unregisterOnLevelUnload) {
    Add(bus_detail::ListsOf<T>(), handler, unregisterOnLevelUnload);
  }
  template <ParameterizedRecord T>
  static void AddSubscriber(ParameterizedAction<T> handler, bool unregisterOnLevelUnload) {
    Add(bus_detail::ListsOf<T>(), handler, unregisterOnLevelUnload);
  }

  // Removes the most recently added occurrence of `handler`; nothing happens when it is absent.
  template <EmptyAction T>
  static void RemoveSubscriber(Handler handler) {
    Remove(bus_detail::ListsOf<T>(), handler);
  }
  template <ParameterizedRecord T>
  static void RemoveSubscriber(ParameterizedAction<T> handler) {
    Remove(bus_detail::ListsOf<T>(), handler);
  }

  template <EmptyAction T>
  static void Publish() {
    bus_detail::Deliver(bus_detail::ListsOf<T>().live);
  }
  // Every handler reads the same copy of `value`, taken when the publish starts, so changes the
  // handlers make to the publisher's own data do not show through.
  template <ParameterizedRecord T>
  requires(!ReferenceRecord<T>) static void Publish(T value) {
    const T& shared = value;
    bus_detail::Deliver(bus_detail::ListsOf<T>().live, shared);
  }
  // A reference record: every handler receives `value` itself.
  template <ReferenceRecord T>
  static void Publish(T& value) {
    bus_detail::Deliver(bus_detail::ListsOf<T>().live, value);
  }
  template <ReferenceRecord T>
  static void Publish(T&& value) {
    T& shared = value;
    bus_detail::Deliver(bus_detail::ListsOf<T>().live, shared);
  }

  // Replaces every live list by a copy of its kept list; scene-bound handlers are dropped.
  static void OnSceneUnload();

  // Current registrations of T (live table / kept table).
  template <class T>
  static std::size_t SubscriberCount() {
    return bus_detail::ListsOf<T>().live.size();
  }
  template <class T>
  static std::size_t KeptSubscriberCount() {
    return bus_detail::ListsOf<T>().kept.size();
  }

  // Forgets every handler and the initialisation, as at process start (test fixtures).
  static void Reset();

 private:
  template <class Lists, class Callback>
  static void Add(Lists& lists, const Callback& handler, bool unregisterOnLevelUnload) {
    lists.live.push_back(handler);
    if (!unregisterOnLevelUnload) lists.kept.push_back(handler);
  }
  template <class Lists, class Callback>
  static void Remove(Lists& lists, const Callback& handler) {
    bus_detail::RemoveLast(lists.live, handler);
    bus_detail::RemoveLast(lists.kept, handler);
  }
};

}  // namespace game
