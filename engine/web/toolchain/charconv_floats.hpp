#pragma once

// The WebAssembly toolchain's C++ library converts only integers with std::to_chars and
// std::from_chars. The web build includes this header in every file (cmake/ParlowenWeb.cmake)
// so that the floating-point forms the game and the ink runtime use behave as on the desktop:
// the shortest text that reads back to the same value, fixed or exponent form whichever is
// shorter (fixed on a tie), and reading without leading spaces or '+'.
#include <charconv>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {
namespace parlowen_charconv {

// Shortest significant digits (no dot) and the decimal exponent of the first digit.
template <class T>
inline void ShortestDigits(T value, std::string& digits, int& exponent) {
  char text[64];
  for (int precision = 0; precision <= (sizeof(T) == 4 ? 9 : 17); ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
    const T back = sizeof(T) == 4 ? static_cast<T>(std::strtof(text, nullptr))
                                  : static_cast<T>(std::strtod(text, nullptr));
    if (back == value) break;
  }
  const char* e = std::strchr(text, 'e');
  exponent = std::atoi(e + 1);
  digits.clear();
  for (const char* p = text; p < e; ++p)
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <class T>
inline to_chars_result ToChars(char* first, char* last, T value) {
  std::string text;
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    text = std::signbit(value) ? "-0" : "0";
  } else {
    const bool negative = value < 0;
    std::string digits;
    int exponent = 0;
    ShortestDigits(negative ? -value : value, digits, exponent);
    std::string scientific(1, digits[0]);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char power[8];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    scientific += power;
    std::string fixed;
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
      fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
      // A whole number is written with its exact digits, as printf's fixed form writes it.
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(negative ? -value : value));
      fixed = whole;
    } else {
      fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
              digits.substr(static_cast<size_t>(exponent + 1));
    }
    text = (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
  }
  if (static_cast<size_t>(last - first) < text.size()) return {last, errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), errc()};
}

template <class T>
inline from_chars_result FromChars(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  // Neither spaces nor '+' nor a hexadecimal prefix are read, as the standard says.
  if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' ||
                     *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, errc::invalid_argument};
  std::string text(first, last);
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
    text.resize(static_cast<size_t>(p + 1 - first));
  char* end = nullptr;
  errno = 0;
  const T read = sizeof(T) == 4 ? static_cast<T>(std::strtof(text.c_str(), &end))
                                : static_cast<T>(std::strtod(text.c_str(), &end));
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = read;
  return {stop, errc()};
}

}  // namespace parlowen_charconv

inline to_chars_result to_chars(char* first, char* last, float value) {
  return parlowen_charconv::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return parlowen_charconv::ToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return parlowen_charconv::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return parlowen_charconv::FromChars(first, last, value);
}

}  // namespace std
#endif
