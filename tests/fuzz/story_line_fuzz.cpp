// One script line of any bytes through the story line parser: as a line to show or a command,
// as a choice text and as a command's parameter text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/story/story_lines_parser.hpp"
#include "tests/fuzz/fault.hpp"
#include "tests/fuzz/story_parser_setup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  fuzz::ResetParser();
  (void)game::StoryLinesParser::ParseToStoryLine(line);
  fuzz::ResetParser();
  (void)game::StoryLinesParser::CheckStoryLine(line);
  fuzz::ResetParser();
  (void)game::StoryLinesParser::ParseChoice(line);
  for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{6}}) {
    const auto pieces = game::StoryLinesParser::CheckParameters(line, count);
    if (count > 0 && pieces.size() > count)
      fuzz::Fault("CheckParameters returned more pieces than asked", line);
  }
  game::StoryLinesParser::ResetBlocks();
  return 0;
}
