#pragma once

#include <cstring>
#include <type_traits>
#include <vector>

#include "game/core/bus/publisher_subscriber.hpp"

namespace game {

// The handlers an object has added to the bus, removed when it is destroyed or when it says so:
//
//   class LogHolder : ... {
//     void Subscribe() {
//       if (!subscriptions.Empty()) return;
//       subscriptions.Add<AddLineToLogAction>({this, &LogHolder::OnAddLine}, true);
//     }
//     void Unsubscribe() { subscriptions.Clear(); }
//     Subscriptions subscriptions;
//   };
//
// The handlers are bound to the object, so a copy of the object (a template's instance) starts
// with none, and assigning one object to another keeps each one's own. A handler the scene unload
// already dropped is simply not found on removal.
class Subscriptions {
 public:
  Subscriptions() = default;
  Subscriptions(const Subscriptions& /*other*/) noexcept {}
  Subscriptions& operator=(const Subscriptions& /*other*/) noexcept { return *this; }
  ~Subscriptions() { Clear(); }

  // As PublisherSubscriber::AddSubscriber, remembered for the removal.
  template <EmptyAction T>
  void Add(Handler handler, bool unregisterOnLevelUnload) {
    PublisherSubscriber::AddSubscriber<T>(handler, unregisterOnLevelUnload);
    Remember<T>(handler);
  }
  template <ParameterizedRecord T>
  void Add(ParameterizedAction<T> handler, bool unregisterOnLevelUnload) {
    PublisherSubscriber::AddSubscriber<T>(handler, unregisterOnLevelUnload);
    Remember<T>(handler);
  }

  // Removes every handler added here, the newest first.
  void Clear() {
    while (!entries_.empty()) {
      const Entry entry = entries_.back();
      entries_.pop_back();
      entry.remove(entry.handler);
    }
  }

  bool Empty() const { return entries_.empty(); }

 private:
  // Every handler form is a BoundCallback of the same size and trivially copyable, so it is
  // kept as bytes beside the function that knows its record type.
  static constexpr std::size_t HandlerSize = sizeof(Handler);
  struct Entry {
    void (*remove)(const unsigned char* handler);
    alignas(Handler) unsigned char handler[HandlerSize];
  };

  template <class T>
  void Remember(const typename bus_detail::HandlerOf<T>::Type& handler) {
    using Callback = typename bus_detail::HandlerOf<T>::Type;
    static_assert(sizeof(Callback) == HandlerSize && std::is_trivially_copyable_v<Callback>);
    Entry entry{&RemoveFromBus<T>, {}};
    std::memcpy(entry.handler, &handler, sizeof(Callback));
    entries_.push_back(entry);
  }

  template <class T>
  static void RemoveFromBus(const unsigned char* bytes) {
    typename bus_detail::HandlerOf<T>::Type handler;
    std::memcpy(&handler, bytes, sizeof(handler));
    PublisherSubscriber::RemoveSubscriber<T>(handler);
  }

  std::vector<Entry> entries_;
};

}  // namespace game
