#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/parlowen/autoplay.hpp"
#include "app/parlowen/exit_code.hpp"
#include "game/localization/language_type.hpp"

namespace parlowen {

struct Options {
  std::filesystem::path DataDirectory;  // empty: the usual per-user place
  std::filesystem::path Resources;      // empty: beside the program
  bool ResourcesGiven = false;
  bool Headless = false;
  std::filesystem::path Script;
  std::filesystem::path Screenshot;
  bool Autoplay = false;
  ChoicePolicy Policy;
  std::optional<std::uint32_t> Seed;  // none: from the clock
  long MaxLines = 0;
  long QuitAfterLines = 0;
  bool AwayOnWait = false;
  bool Gallery = false;
  bool Watch = false;     // rebuild the content on an author's save and reload the chapter
  bool Json = false;      // the transcript as JSON lines even on a terminal
  bool Terminal = false;  // a person plays in the terminal
  std::optional<game::LanguageType> Language;  // none: the one the player chose
};

// The result of reading the command line: options to run with, or how to exit (done after
// --help or --version, wrong input after a mistake) with what was already printed.
struct ParsedCommandLine {
  std::optional<Options> Run;
  ExitCode Exit = ExitCode::Done;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

}  // namespace parlowen
