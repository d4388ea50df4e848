#pragma once

#include <set>
#include <vector>

namespace engine {

// The keys the game reacts to. Escape is also the device's back key; Shift counts either one;
// Undo is Ctrl+Z.
enum class Key {
  Escape,
  Return,
  Space,
  Backspace,
  Left,
  Right,
  Up,
  Down,
  Tab,
  Shift,
  F11,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Undo
};

// The number a digit key stands for (1 to 9), or 0 for any other key.
int DigitOf(Key key);
// The digit key for 1 to 9.
Key DigitKey(int digit);

// Key state for the current frame: the frame loop applies the queued key events in its
// input step, so "pressed this frame" holds for exactly one frame's callbacks.
class Keyboard {
 public:
  void Queue(Key key, bool down) { queue_.push_back({key, down}); }
  // Called by the frame loop at the start of a frame.
  void BeginFrame();

  bool IsHeld(Key key) const { return held_.count(key) > 0; }
  bool WasPressedThisFrame(Key key) const { return pressed_.count(key) > 0; }
  bool WasReleasedThisFrame(Key key) const { return released_.count(key) > 0; }

 private:
  struct Event {
    Key key;
    bool down;
  };
  std::vector<Event> queue_;
  std::set<Key> held_;
  std::set<Key> pressed_;
  std::set<Key> released_;
};

}  // namespace engine
