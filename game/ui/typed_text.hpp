#pragma once

#include <cstddef>

namespace engine {
class Label;
}  // namespace engine

namespace game {

// A label's text typed out a character at a time: the characters not typed yet are drawn
// transparent. The owner advances it once a frame and applies it again after anything that
// resets the label's colours (a fade sets the colour every frame).
class TypedText {
 public:
  // Starts typing the label's current text; 0 characters a second shows it whole at once.
  void Start(engine::Label& label, float charactersPerSecond);
  // Types `seconds` more and applies the result.
  void Advance(float seconds);
  // Hides the characters not typed yet (the label's own colours come back for the others).
  void Apply();
  // Everything typed at once.
  void Finish();
  // Forgets the label (it shows whole, as the label draws it).
  void Stop();
  bool IsTyping() const;

 private:
  engine::Label* label = nullptr;
  float charactersPerSecond = 0.0f;
  float typed = 0.0f;
  std::size_t count = 0;
  std::size_t applied = 0;
};

}  // namespace game
