// The ink loader on any bytes, then a bounded play of whatever loads.
// Input: a compiled story, optionally followed by a NUL byte and the bytes that pick choices.
#include <cstddef>
#include <cstdint>

#include "ink/story.hpp"
#include "tests/fuzz/fuzz_input.hpp"
#include "tests/fuzz/ink_bounded_play.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::SplitInput input = fuzz::Split(data, size);
  fuzz::ControlBytes control(input.Control);
  try {
    ink::Story story(input.Text);
    story.SetSeed(control.Next());
    fuzz::PlayBounded(input.Text, story, control);
  } catch (const ink::StoryError&) {
    // Refused with the runtime's own error, as a malformed file should be.
  }
  return 0;
}
