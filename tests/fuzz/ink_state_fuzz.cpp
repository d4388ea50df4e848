// Saved states of any shape loaded into a sound story, then a bounded play from where they put it.
// Input: a state as the runtime saves it, optionally followed by a NUL byte and the bytes that
// pick choices. The story is fixed (data/state_host.ink, compiled by the build).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "ink/story.hpp"
#include "tests/fuzz/fault.hpp"
#include "tests/fuzz/fuzz_input.hpp"
#include "tests/fuzz/ink_bounded_play.hpp"

namespace {

const std::string& HostStory() {
  static const std::string json = [] {
    std::ifstream file(PARLOWEN_FUZZ_STATE_HOST, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text.empty()) fuzz::Fault("the host story is missing", PARLOWEN_FUZZ_STATE_HOST);
    return text;
  }();
  return json;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::SplitInput input = fuzz::Split(data, size);
  fuzz::ControlBytes control(input.Control);
  const std::string& storyJson = HostStory();
  ink::Story story(storyJson);
  try {
    story.LoadStateJson(input.Text);
  } catch (const ink::StoryError&) {
    return 0;  // refused with the runtime's own error
  }
  // Whatever state was accepted must save in a form that loads back.
  const std::string saved = story.StateToJson();
  try {
    ink::Story(storyJson).LoadStateJson(saved);
  } catch (const ink::StoryError& error) {
    fuzz::Fault(std::string("an accepted state, saved again, does not load back: ") + error.what(),
                saved);
  }
  if (control.Next() & 1) {
    try {
      story.SwitchFlow("side");
      story.SwitchToDefaultFlow();
    } catch (const ink::StoryError&) {
      return 0;
    }
  }
  fuzz::PlayBounded(storyJson, story, control);
  return 0;
}
