#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added. Listeners may add or remove
// listeners while being called; such changes take effect at the next Invoke.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  // A copied component starts without listeners: they were bound to the original's objects.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  int AddListener(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) entry.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
