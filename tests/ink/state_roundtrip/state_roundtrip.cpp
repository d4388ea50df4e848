// Saves or resumes a story state with our runtime, so that states can be carried between runtimes:
//   ink_state_roundtrip STORY.json --seed N --save-after K STATE_OUT
//       plays K choices read from standard input, prints up to and including the next choice
//       point, writes the state there and stops
//   ink_state_roundtrip STORY.json --load STATE_IN
//       loads the state and goes on like ink-play --json
#include <cctype>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ink/story.hpp"

namespace {

// After successful parsing exactly one of saveTo and loadFrom is non-empty, and that decides the
// mode. saveAfter is set together with saveTo.
struct Options {
  std::string storyFile;
  int seed = 0;
  std::optional<int> saveAfter;
  std::string saveTo;
  std::string loadFrom;
};

// Accepts a number only if it takes up the rest of the text: for "12x" stoi uses two characters,
// the third is not the terminator, and the result is empty. Empty text and overflow make stoi
// throw, which ends the same way.
std::optional<int> ParseInt(const char* text) {
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (text[used] != '\0') return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The bounds test keeps argv[++i] inside the array. A flag short of its values falls through
    // to the last branch and fails the parse, as does a second file name.
    if (arg == "--seed" && i + 1 < argc) {
      auto seed = ParseInt(argv[++i]);
      if (!seed) return std::nullopt;
      options.seed = *seed;
    } else if (arg == "--save-after" && i + 2 < argc) {
      options.saveAfter = ParseInt(argv[++i]);
      if (!options.saveAfter) return std::nullopt;
      options.saveTo = argv[++i];
    } else if (arg == "--load" && i + 1 < argc) {
      options.loadFrom = argv[++i];
    } else if (options.storyFile.empty() && !arg.starts_with("--")) {
      options.storyFile = arg;
    } else {
      return std::nullopt;
    }
  }
  // The two sides are equal when both modes or neither was given, and both are refused. An empty
  // file name counts as not given.
  if (options.storyFile.empty() || options.saveTo.empty() == options.loadFrom.empty())
    return std::nullopt;
  return options;
}

// Empty means the file could not be opened; a file with no content gives an empty string instead.
// Binary mode keeps the bytes unchanged.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Print(const nlohmann::json& line) {
  // An indent of -1 keeps each object on one line, non-ASCII text stays readable, and invalid
  // UTF-8 is replaced instead of making dump throw.
  std::cout << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

int Run(const Options& options, const std::string& storyJson) {
  ink::Story story(storyJson);
  if (!options.loadFrom.empty()) {
    auto state = ReadFile(options.loadFrom);
    if (!state) throw ink::StoryError("cannot read the state file " + options.loadFrom);
    story.LoadStateJson(*state);
  } else {
    // Only a story played from its beginning is seeded; a loaded one goes on from its state.
    story.SetSeed(options.seed);
  }
  // Counts the choices made so far. With K = 2 the state is written at the third choice point,
  // after two answers were read; with K = 0 at the first, before input is touched. A story that
  // ends earlier writes no state.
  for (int taken = 0;; ++taken) {
    while (story.CanContinue()) {
      std::string text = story.Continue();
      Print({{"text", text}, {"tags", story.CurrentTags()}});
    }
    const auto& choices = story.CurrentChoices();
    if (choices.empty()) {
      Print({{"end", true}});
      return 0;
    }
    nlohmann::json shown = nlohmann::json::array();
    for (const auto& choice : choices)
      shown.push_back({{"text", choice.Text}, {"tags", choice.Tags}});
    Print({{"choices", shown}});
    if (options.saveAfter && taken == *options.saveAfter) {
      std::ofstream out(options.saveTo, std::ios::binary | std::ios::trunc);
      out << story.StateToJson();
      // One test after the write also catches a file that failed to open.
      if (!out) throw ink::StoryError("cannot write the state file " + options.saveTo);
      return 0;
    }
    std::string answer;
    if (!std::getline(std::cin, answer)) {
      Print({{"stop", "eof"}});
      return 0;
    }
    // Removes trailing blanks such as the carriage return of a CRLF line, which ParseInt would
    // reject. The cast is needed because isspace is undefined for negative char values.
    while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.back())))
      answer.pop_back();
    const auto number = ParseInt(answer.c_str());
    if (!number) throw ink::StoryError("not a choice number: " + answer);
    // Answers count from 1 and the story's indexes from 0, so "1" picks index 0.
    story.ChooseChoiceIndex(*number - 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseArguments(argc, argv);
  if (!options) {
    std::cerr << "usage: ink_state_roundtrip STORY.json (--seed N --save-after K STATE_OUT | "
                 "--load STATE_IN)\n";
    return 2;
  }
  const auto storyJson = ReadFile(options->storyFile);
  if (!storyJson) {
    std::cerr << "ink_state_roundtrip: cannot read " << options->storyFile << '\n';
    return 2;
  }
  try {
    return Run(*options, *storyJson);
  } catch (const ink::StoryError& error) {
    // Story errors go to standard output as a JSON line, in the stream with the other results, and
    // exit with 1. Wrong usage and an unreadable story file exit with 2.
    Print({{"error", error.what()}});
    return 1;
  }
}
