// A run of script lines (each "\n"-ended line of the input) fed to the story line parser in
// order, as the story driver feeds a chapter: blocks opened on one line are fed and closed by
// later ones, and commands change the story mode on the way.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/story/story_lines_parser.hpp"
#include "tests/fuzz/story_parser_setup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  fuzz::ResetParser();
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    // With its "\n", as a story line comes out of the story.
    const std::string_view line = rest.substr(0, end == std::string_view::npos ? end : end + 1);
    (void)game::StoryLinesParser::ParseToStoryLine(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  game::StoryLinesParser::ResetBlocks();
  return 0;
}
