/*
 * Byte-wise helpers that return new strings and leave their input alone. White space means six
 * ASCII characters, which never occur inside a multi-byte UTF-8 character, so Cyrillic text is not
 * cut apart.
 */
#include "game/localization/string_utilities.hpp"

namespace game::text {

// A fixed list, so the answer does not change with the locale as std::isspace may.
bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trim(std::string_view s) {
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && IsWhiteSpace(s[begin])) ++begin;
  while (end > begin && IsWhiteSpace(s[end - 1])) --end;
  return std::string(s.substr(begin, end - begin));
}

std::string TrimStart(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size() && IsWhiteSpace(s[begin])) ++begin;
  return std::string(s.substr(begin));
}

bool Contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  // substr stops at the end of the text, so a text shorter than the prefix simply compares
  // unequal.
  return s.substr(0, prefix.size()) == prefix;
}

std::vector<std::string> Split(std::string_view s, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator is found at every position without moving `start`, and the loop below would
  // never end.
  if (separator.empty()) {
    pieces.emplace_back(s);
    return pieces;
  }
  size_t start = 0;
  while (true) {
    size_t at = s.find(separator, start);
    if (at == std::string_view::npos) {
      // The rest is added even when empty: "a," gives "a" and "", and an empty text gives one
      // empty piece.
      pieces.emplace_back(s.substr(start));
      return pieces;
    }
    pieces.emplace_back(s.substr(start, at - start));
    start = at + separator.size();
  }
}

std::vector<std::string> SplitAtWhiteSpace(std::string_view s) {
  std::vector<std::string> pieces;
  std::string current;
  for (char c : s) {
    if (IsWhiteSpace(c)) {
      pieces.push_back(std::move(current));
      // A moved-from string has no guaranteed content, so it is emptied before reuse.
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  pieces.push_back(std::move(current));
  return pieces;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string result;
  size_t start = 0;
  while (true) {
    size_t at = s.find(from, start);
    if (at == std::string_view::npos) break;
    result.append(s.substr(start, at - start));
    result.append(to);
    // Goes on behind the match in the source, so inserted text is not searched again: replacing
    // "aa" by "a" in "aaa" gives "aa".
    start = at + from.size();
  }
  result.append(s.substr(start));
  return result;
}

std::string RemoveAll(std::string_view s, std::string_view part) { return ReplaceAll(s, part, ""); }

bool IsBlankOrEmpty(std::string_view s) {
  for (char c : s) {
    if (!IsWhiteSpace(c)) return false;
  }
  return true;
}

}  // namespace game::text
