#pragma once

#include <string>
#include <string_view>
#include <vector>

// Small string operations with the exact semantics the script and sheet formats rely on:
// splitting keeps empty pieces, trimming removes white space at both ends.
namespace game::text {

bool IsWhiteSpace(char c);
std::string Trim(std::string_view s);
std::string TrimStart(std::string_view s);
bool Contains(std::string_view s, std::string_view part);
bool StartsWith(std::string_view s, std::string_view prefix);
// Splits at every occurrence of `separator`; "a,,b" gives "a", "", "b".
std::vector<std::string> Split(std::string_view s, std::string_view separator);
// Splits at every white-space character; two in a row give an empty piece between them.
std::vector<std::string> SplitAtWhiteSpace(std::string_view s);
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
std::string RemoveAll(std::string_view s, std::string_view part);
bool IsBlankOrEmpty(std::string_view s);

}  // namespace game::text
