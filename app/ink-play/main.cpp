// ink-play: plays a compiled ink story on the terminal, as JSON lines for tools, or automatically.
//   ink-play [--json] [--seed N] [--reload-every-choice] [--auto N] STORY.json
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ink/story.hpp"

namespace {

// Holds for each run by itself, so N runs take at most N times this many choices.
constexpr int kAutoChoicePoints = 1000;  // choice points of one --auto playthrough at most
constexpr const char* kUsage =
    "usage: ink-play [--json] [--seed N] [--reload-every-choice] [--auto N] STORY.json";

struct Options {
  bool json = false;
  bool reload = false;
  std::optional<int> seed;
  std::optional<int> autoRuns;
  std::string file;
};

// Flushes standard output first, so lines already played come out before the message when both
// streams go to one place. It does not return, so callers go on as if the checked condition held.
[[noreturn]] void Fail(int code, const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "ink-play: %s\n", message.c_str());
  std::exit(code);
}

// Takes an optional "-" and then decimal digits, nothing else: "+5", "5 " and "-" are refused. A
// null text means the option was the last argument. All refusals leave through Fail with code 2.
int ParseInteger(const char* text, const std::string& option) {
  if (text == nullptr) Fail(2, option + " needs an integer\n" + kUsage);
  std::string s(text);
  size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (s.size() == start || s.find_first_not_of("0123456789", start) != std::string::npos) {
    Fail(2, option + " needs an integer\n" + kUsage);
  }
  // At most 12 characters fit a long long with room to spare, so std::stoll cannot throw here and
  // the int range is checked on the exact value.
  if (s.size() > 12) Fail(2, option + " is out of range\n" + kUsage);
  long long v = std::stoll(s);
  if (v < -2147483648LL || v > 2147483647LL) Fail(2, option + " is out of range\n" + kUsage);
  return static_cast<int>(v);
}

Options ParseArguments(int argc, char** argv) {
  Options o;
  bool haveFile = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--json") {
      o.json = true;
    } else if (arg == "--reload-every-choice") {
      o.reload = true;
    } else if (arg == "--seed") {
      // The ++i takes the next argument as the value whatever it looks like, so "--seed -5" gives
      // -5 and "-5" is not read as an option.
      o.seed = ParseInteger(i + 1 < argc ? argv[++i] : nullptr, "--seed");
    } else if (arg == "--auto") {
      o.autoRuns = ParseInteger(i + 1 < argc ? argv[++i] : nullptr, "--auto");
      if (*o.autoRuns < 0) Fail(2, std::string("--auto needs a count of at least 0\n") + kUsage);
    } else if (arg.size() > 1 && arg[0] == '-') {
      Fail(2, "unknown option " + arg + "\n" + kUsage);
    } else if (!haveFile) {
      // A lone "-" also lands here as a file name, because the option test above needs more than
      // one character.
      o.file = arg;
      haveFile = true;
    } else {
      Fail(2, std::string("more than one story file given\n") + kUsage);
    }
  }
  if (!haveFile) Fail(2, std::string("no story file given\n") + kUsage);
  return o;
}

// Reads the length of each sequence from the high bits of its first byte, then requires that many
// bytes of the form 10xxxxxx. An empty string passes.
bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra;
    if (c < 0x80) {
      extra = 0;
    } else if ((c >> 5) == 6) {
      // 110xxxxx, for example 0xC3: shifted right by 5 it gives 6, so one more byte must follow.
      extra = 1;
    } else if ((c >> 4) == 14) {
      extra = 2;
    } else if ((c >> 3) == 30) {
      extra = 3;
    } else {
      // A continuation byte where a sequence should begin, or a byte from 0xF8 up.
      return false;
    }
    // Refuses a sequence cut off by the end of the text: with 6 bytes, a three-byte sequence
    // starting at 4 would need byte 6, and 4 + 2 >= 6.
    if (i + extra >= s.size() + (extra == 0 ? 1 : 0) && extra > 0) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    }
    i += extra + 1;
  }
  return true;
}

// Gives one line with the quotes included and leaves non-ASCII letters as they are. Invalid UTF-8
// is replaced instead of throwing, which matters in main's catch block, where a second exception
// would end the program.
std::string Quote(const std::string& s) {
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string TagsJson(const std::vector<std::string>& tags) {
  std::string out = "[";
  for (size_t i = 0; i < tags.size(); ++i) {
    if (i > 0) out += ",";
    out += Quote(tags[i]);
  }
  return out + "]";
}

void Out(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

// Carries the state over as JSON into a story built anew from the same text. The caller's
// assignment destroys the old story, so references into it, such as its choices, must not be used
// afterwards.
std::unique_ptr<ink::Story> Reload(const std::string& text, const ink::Story& current) {
  std::string saved = current.StateToJson();
  auto fresh = std::make_unique<ink::Story>(text);
  fresh->LoadStateJson(saved);
  return fresh;
}

// Reads on until the story stops, offers the choices, takes one answer and repeats. A story
// without choices left and the end of input both return 0; a bad answer throws, and main turns
// that into code 1.
int PlayInteractive(const std::string& text, const Options& o) {
  auto story = std::make_unique<ink::Story>(text);
  if (o.seed) story->SetSeed(*o.seed);
  for (;;) {
    while (story->CanContinue()) {
      std::string line = story->Continue();
      const auto& tags = story->CurrentTags();
      if (o.json) {
        Out("{\"text\":" + Quote(line) + ",\"tags\":" + TagsJson(tags) + "}");
      } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        if (!tags.empty()) {
          std::string joined;
          for (size_t i = 0; i < tags.size(); ++i) joined += (i ? ", " : "") + tags[i];
          Out(" # tags: " + joined);
        }
      }
    }
    // Must come before the reference to the choices is taken below, since the reload replaces the
    // story that owns them.
    if (o.reload && !story->CurrentChoices().empty()) story = Reload(text, *story);
    const auto& choices = story->CurrentChoices();
    if (choices.empty()) {
      Out(o.json ? "{\"end\":true}" : "\nDONE.");
      return 0;
    }
    if (o.json) {
      std::string line = "{\"choices\":[";
      for (size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) line += ",";
        line +=
            "{\"text\":" + Quote(choices[i].Text) + ",\"tags\":" + TagsJson(choices[i].Tags) + "}";
      }
      Out(line + "]}");
    } else {
      Out("");
      for (size_t i = 0; i < choices.size(); ++i)
        Out(std::to_string(i + 1) + ": " + choices[i].Text);
      std::fputs("?> ", stdout);
    }
    // The prompt has no newline, and a tool on a pipe would otherwise wait for choices still in
    // the buffer while this program waits for its answer.
    std::fflush(stdout);
    std::string answer;
    if (!std::getline(std::cin, answer)) {
      if (o.json) Out("{\"stop\":\"eof\"}");
      return 0;
    }
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    size_t b = answer.find_first_not_of(" \t\r\n\f\v");
    size_t e = answer.find_last_not_of(" \t\r\n\f\v");
    // An answer of blanks alone becomes empty and is refused below as not a number.
    std::string trimmed = b == std::string::npos ? std::string() : answer.substr(b, e - b + 1);
    size_t digits = (!trimmed.empty() && trimmed[0] == '-') ? 1 : 0;
    if (trimmed.size() == digits ||
        trimmed.find_first_not_of("0123456789", digits) != std::string::npos ||
        trimmed.size() > 11) {
      throw ink::StoryError("not a choice number: " + Quote(answer));
    }
    long long number = std::stoll(trimmed);
    // The lower bound is one above the smallest int, so that number - 1 still fits: -2147483647
    // becomes -2147483648.
    if (number < -2147483647LL || number > 2147483647LL) {
      throw ink::StoryError("choice out of range: " + trimmed);
    }
    // Players count from 1 and the story from 0. Only the int range was checked here, so 0 or a
    // number past the last choice is left to the story.
    story->ChooseChoiceIndex(static_cast<int>(number - 1));
  }
}

int PlayAuto(const std::string& text, const Options& o) {
  int base = o.seed.value_or(0);
  long long lines = 0;
  long long taken = 0;
  // Loaded once; every playthrough starts a fresh state on the same content.
  const ink::Story loaded(text);
  for (int run = 0; run < *o.autoRuns; ++run) {
    auto story = std::make_unique<ink::Story>(loaded.Fresh());
    // Base 5 with three runs gives the seeds 5, 6 and 7. The sum is made in long long because
    // adding in int could overflow near its maximum.
    story->SetSeed(static_cast<int>(static_cast<long long>(base) + run));
    // A playthrough ends at its end or right after its 1,000th choice, without reading on.
    for (int point = 0; point < kAutoChoicePoints; ++point) {
      while (story->CanContinue()) {
        story->Continue();
        ++lines;
      }
      size_t count = story->CurrentChoices().size();
      if (count == 0) break;
      if (o.reload) story = Reload(text, *story);
      // Goes round the choices by position: with 3 choices, points 0 to 4 take 0, 1, 2, 0, 1. The
      // rule is the same in every run, so only the seed sets runs apart.
      story->ChooseChoiceIndex(static_cast<int>(static_cast<size_t>(point) % count));
      ++taken;
    }
  }
  Out("{\"playthroughs\":" + std::to_string(*o.autoRuns) + ",\"lines\":" + std::to_string(lines) +
      ",\"choices\":" + std::to_string(taken) + "}");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o = ParseArguments(argc, argv);
  std::error_code ec;
  // Asked first because some systems open a directory as a stream without complaint and fail only
  // when it is read.
  if (std::filesystem::is_directory(o.file, ec))
    Fail(2, "cannot read " + o.file + ": it is a directory");
  std::ifstream in(o.file, std::ios::binary);
  if (!in) Fail(2, "cannot read " + o.file + ": " + std::strerror(errno));
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) Fail(2, "cannot read " + o.file);
  std::string text = buffer.str();
  int code = 0;
  try {
    if (!ValidUtf8(text)) throw ink::StoryError(o.file + " is not valid UTF-8");
    // Tests whether --auto was given, not its value, so "--auto 0" also goes to PlayAuto and
    // prints zero totals.
    code = o.autoRuns ? PlayAuto(text, o) : PlayInteractive(text, o);
  } catch (const std::exception& e) {
    // With --json or --auto the error is one more JSON line on standard output, so a tool finds it
    // in the stream it already reads.
    if (o.json || o.autoRuns) {
      Out("{\"error\":" + Quote(e.what()) + "}");
    } else {
      std::fflush(stdout);
      std::fprintf(stderr, "ink-play: %s\n", e.what());
    }
    code = 1;
  }
  std::fflush(stdout);
  return code;
}
