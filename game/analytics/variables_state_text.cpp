/*
 * Writes each story variable on a line of its own: the name picks the parser, and the parsed value
 * is written back in one fixed spelling. A value that fails to parse becomes an error text in its
 * place, so the lines after it still appear.
 */
#include "game/analytics/variables_state_text.hpp"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {
namespace {

// The result is a view into the caller's text and must not outlive it; blanks alone give an empty
// view.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// `word` must be in lower case, since only the letters A to Z of `text` are folded.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c =
        text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != word[i]) return false;
  }
  return true;
}

// The boolean words in any letter case, with blanks around them allowed.
std::optional<bool> ParseBoolean(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

// A 32-bit integer in decimal, optionally signed, with blanks around it allowed.
std::optional<std::int32_t> ParseInteger(std::string_view text) {
  text = Trim(text);
  // std::from_chars takes a minus sign but no plus, so one plus is dropped first: "+7" reads as 7.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" stops at the "a" and is rejected, and 2147483648 fails
  // as out of range.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string NormalisedVariableValue(const std::string& name, const std::string& value) {
  // The mark counts anywhere in the name, not only at its start.
  const bool isBoolean =
      name.find("b_") != std::string::npos || name.find("B_") != std::string::npos;
  if (isBoolean) {
    if (const auto parsed = ParseBoolean(value)) return *parsed ? "True" : "False";
  } else if (const auto parsed = ParseInteger(value)) {
    return std::to_string(*parsed);
  }
  return "Something goes wrong with variable: (" + name + ":" + value + ")";
}

std::string VariablesStateText(const std::vector<StoryVariable>& variables) {
  std::string text;
  for (const StoryVariable& variable : variables) {
    if (!text.empty()) text += '\n';
    text += variable.VariableName() + ":" +
            NormalisedVariableValue(variable.VariableName(), variable.VariableValue());
  }
  return text;
}

}  // namespace game
