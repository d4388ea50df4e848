#include "engine/input/keyboard.hpp"

namespace engine {

void Keyboard::BeginFrame() {
  pressed_.clear();
  released_.clear();
  auto queue = std::move(queue_);
  queue_.clear();
  for (const Event& event : queue) {
    if (event.down) {
      if (held_.insert(event.key).second) pressed_.insert(event.key);
    } else if (held_.erase(event.key) > 0) {
      released_.insert(event.key);
    }
  }
}

}  // namespace engine
