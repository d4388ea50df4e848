/*
 * Turns a typed line holding a 1-based answer number into a 0-based index, prompting again until
 * one fits or the input ends.
 */
#include "app/parlowen/terminal_chooser.hpp"

#include <charconv>
#include <string>
#include <string_view>

namespace parlowen {

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::optional<int> TerminalChooser::Ask(std::size_t count) {
  if (count == 0) return 0;
  for (;;) {
    out_ << "Your choice (1-" << count << "): " << std::flush;
    std::string answer;
    if (!std::getline(in_, answer)) {
      out_ << '\n';
      return std::nullopt;
    }
    const std::string_view typed = Trim(answer);
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), number);
    // from_chars stops at the first non-digit, so the end check turns away "2x". With count 3, " 2
    // " gives index 1, while "4" is asked again.
    if (!typed.empty() && error == std::errc() && end == typed.data() + typed.size() &&
        number >= 1 && number <= count)
      return static_cast<int>(number - 1);
    out_ << "Type the number of an answer, 1 to " << count << ", and press Enter.\n";
  }
}

}  // namespace parlowen
