/*
 * Turns queued key events into held, pressed and released sets once per frame, and maps digits to
 * keys and back.
 */
#include "engine/input/keyboard.hpp"

#include <algorithm>

#include "engine/debug/assert.hpp"

namespace engine {

int DigitOf(Key key) {
  const int offset = static_cast<int>(key) - static_cast<int>(Key::Digit1);
  return offset >= 0 && offset < 9 ? offset + 1 : 0;
}

Key DigitKey(int digit) {
  PARLOWEN_ASSERT(digit >= 1 && digit <= 9 && "a digit key stands for 1 to 9");
  return static_cast<Key>(static_cast<int>(Key::Digit1) + std::clamp(digit, 1, 9) - 1);
}

void Keyboard::BeginFrame() {
  pressed_.clear();
  released_.clear();
  auto queue = std::move(queue_);
  queue_.clear();
  for (const Event& event : queue) {
    if (event.down) {
      // insert succeeds only for a key not yet held, so a repeated down event makes no second
      // press.
      if (held_.insert(event.key).second) pressed_.insert(event.key);
    } else if (held_.erase(event.key) > 0) {
      released_.insert(event.key);
    }
  }
}

}  // namespace engine
