/*
 * Turns the text of a script into a list of steps that a session can run in order. Loading reads
 * the file whole and hands it to the parser, which cuts it into lines, takes the first word as the
 * step's kind and reads the rest by that kind's own rules. The small parsers at the top return
 * nothing on bad input, and the step parser turns that into an exception naming the source and the
 * line. One bad line therefore rejects the script before a single step has run.
 */
#include "app/parlowen/script.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/files/atomic_file.hpp"

namespace parlowen {

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  // Blank text has no first character to keep, and returning here keeps the subtraction below away
  // from npos.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Accepts the text only if all of it is one finite number: "1.5" passes, while "1.5s", an empty
// text and "inf" do not. The end pointer catches trailing characters, and the finite check is
// needed because from_chars reads "inf" and "nan" without an error.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0.0;
  const auto* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long> ParseCount(std::string_view text) {
  long value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // A number too large for a long sets the error and is refused here, as are a negative one and
  // trailing characters.
  if (error != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

// Numbers separated by blanks, exactly `count` of them.
std::optional<std::vector<double>> ParseNumbers(std::string_view text, size_t count) {
  std::vector<double> numbers;
  while (!text.empty()) {
    // The last number has no blank after it; taking the text's size instead of npos makes the cut
    // below leave an empty rest, which ends the loop.
    const auto gap = std::min(text.find_first_of(" \t"), text.size());
    const auto number = ParseNumber(text.substr(0, gap));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    text = Trim(text.substr(gap));
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

// "WIDTHxHEIGHT", each side from 1 to 8192 pixels.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
  const auto cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  // Both sides must be whole numbers, so "540x960" gives 540 and 960, while "5x4x3" fails because
  // "4x3" is left for the height.
  const auto width = ParseCount(text.substr(0, cross));
  const auto height = ParseCount(text.substr(cross + 1));
  constexpr long Largest = 8192;
  if (!width || !height || *width < 1 || *height < 1 || *width > Largest || *height > Largest)
    return std::nullopt;
  // The upper bound checked above also means that narrowing from long to int loses nothing.
  return std::make_pair(static_cast<int>(*width), static_cast<int>(*height));
}

std::optional<engine::Key> KeyNamed(std::string_view name) {
  struct Named {
    std::string_view name;
    engine::Key key;
  };
  static constexpr Named keys[] = {
      {"space", engine::Key::Space},   {"return", engine::Key::Return},
      {"right", engine::Key::Right},   {"up", engine::Key::Up},
      {"down", engine::Key::Down},     {"tab", engine::Key::Tab},
      {"escape", engine::Key::Escape},
  };
  for (const Named& named : keys)
    if (named.name == name) return named.key;
  // Only a single character counts as a digit key, so "0" and "10" are both unknown names.
  if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') return engine::DigitKey(name[0] - '0');
  return std::nullopt;
}

}  // namespace

std::vector<ScriptStep> ParseScript(std::string_view text, std::string_view source) {
  std::vector<ScriptStep> steps;
  int lineNumber = 0;
  size_t start = 0;
  // The comparison includes the size so that a last line without a newline is read too. For
  // "quit\n" the first pass ends at 4 and the second, starting at 5, sees an empty line and moves
  // the start to 6, which ends the loop.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    // Counted before blank lines and remarks are skipped, so the number matches what an editor
    // shows.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;

    const auto gap = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, gap);
    const std::string_view rest =
        gap == std::string_view::npos ? std::string_view{} : Trim(line.substr(gap));
    // Builds the exception without throwing it; each caller throws, which keeps the end of the
    // branch visible where the check is made.
    const auto fail = [&](std::string_view why) {
      return ScriptError(fmt::format("{} line {}: {}: \"{}\"", source, lineNumber, why, line));
    };

    ScriptStep step;
    step.Line = lineNumber;
    if (word == "frames") {
      const auto count = ParseCount(rest);
      if (!count) throw fail("\"frames\" wants a whole number of frames, 0 or more");
      step.Type = ScriptStep::Kind::Frames;
      step.Count = *count;
    } else if (word == "seconds" || word == "away") {
      const auto seconds = ParseNumber(rest);
      if (!seconds || *seconds < 0.0)
        throw fail(fmt::format("\"{}\" wants a number of seconds, 0 or more", word));
      step.Type = word == "seconds" ? ScriptStep::Kind::Seconds : ScriptStep::Kind::Away;
      step.Seconds = *seconds;
    } else if (word == "tap") {
      if (rest.empty()) throw fail("\"tap\" wants a node name or two canvas coordinates");
      // Two numbers mean a point and anything else is a node's name, blanks included. "tap 100
      // 200" is a point, but "tap 100" looks for a node named "100".
      if (const auto point = ParseNumbers(rest, 2)) {
        step.Type = ScriptStep::Kind::TapPoint;
        step.X = static_cast<float>((*point)[0]);
        step.Y = static_cast<float>((*point)[1]);
      } else {
        step.Type = ScriptStep::Kind::TapNode;
        step.Text = std::string(rest);
      }
    } else if (word == "drag") {
      const auto points = ParseNumbers(rest, 4);
      if (!points) throw fail("\"drag\" wants four canvas coordinates: X1 Y1 X2 Y2");
      step.Type = ScriptStep::Kind::Drag;
      step.X = static_cast<float>((*points)[0]);
      step.Y = static_cast<float>((*points)[1]);
      step.ToX = static_cast<float>((*points)[2]);
      step.ToY = static_cast<float>((*points)[3]);
    } else if (word == "key") {
      const auto key = KeyNamed(rest);
      if (!key)
        throw fail("\"key\" wants space, return, right, up, down, tab, escape or a digit 1 to 9");
      step.Type = ScriptStep::Kind::Key;
      step.Pressed = *key;
    } else if (word == "screenshot") {
      if (rest.empty()) throw fail("\"screenshot\" wants a file name");
      step.Type = ScriptStep::Kind::Screenshot;
      step.Text = std::string(rest);
      // A last word like 540x960 is the size of the window to draw.
      if (const auto gap = rest.find_last_of(" \t"); gap != std::string_view::npos) {
        const std::string_view last = rest.substr(gap + 1);
        if (const auto size = ParseSize(last)) {
          // For "shot.png 540x960" the name becomes "shot.png" and the size 540 by 960. Without a
          // size the name keeps its blanks, and width and height stay 0.
          step.Text = std::string(Trim(rest.substr(0, gap)));
          step.Width = size->first;
          step.Height = size->second;
        } else if (last.find_first_not_of("0123456789x") == std::string_view::npos &&
                   last.find('x') != std::string_view::npos &&
                   last.find_first_of("0123456789") != std::string_view::npos) {
          // A last word made only of digits and x, such as "9000x10", was surely meant as a size,
          // so it is refused here rather than becoming part of the file name.
          throw fail("\"screenshot\" wants a size of 1 to 8192 pixels a side, like 540x960");
        }
      }
    } else if (word == "quit") {
      if (!rest.empty()) throw fail("\"quit\" takes nothing after it");
      step.Type = ScriptStep::Kind::Quit;
    } else {
      throw fail(
          "unknown step (expected frames, seconds, tap, drag, key, away, screenshot or quit)");
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

std::vector<ScriptStep> LoadScript(const std::filesystem::path& file) {
  // A folder or a FIFO given by mistake must not run as an empty script.
  constexpr std::size_t LongestScript = std::size_t{4} << 20;
  const engine::Result<std::string> text = engine::ReadWholeFile(file, LongestScript);
  // A failed read raises the same exception type as a bad line, so callers have one kind of script
  // failure to handle.
  if (!text) throw ScriptError(fmt::format("cannot read the script: {}", text.Error()));
  return ParseScript(*text, file.string());
}

}  // namespace parlowen
