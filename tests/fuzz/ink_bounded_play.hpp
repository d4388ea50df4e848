#pragma once

#include <string_view>

#include "ink/story.hpp"
#include "tests/fuzz/fuzz_input.hpp"

namespace fuzz {

// Plays a loaded story for a bounded number of lines and turns: reads every global after each
// line, takes the choice a control byte names (now and then one out of range), and on some turns
// saves the state, loads it into a fresh copy of the story and carries on with that copy.
// `storyJson` is the compiled story the copies are made from. Runtime errors of the story end
// the run; anything else thrown, or a saved state the story cannot load back, is a fault.
void PlayBounded(std::string_view storyJson, ink::Story& story, ControlBytes& control);

}  // namespace fuzz
