#pragma once
// Scanning JSON string text eight bytes at a time.
#include <cstdint>
#include <cstring>

namespace ink::runtime {

// Whether any of the eight bytes at p is a control character, '"' or a backslash: the characters
// that end a run of plain string text. Never misses one (a rare false alarm only costs a byte-wise
// look).
inline bool JsonSpecialIn8(const char* p) {
  uint64_t x;
  std::memcpy(&x, p, sizeof x);
  constexpr uint64_t ones = 0x0101010101010101ULL;
  constexpr uint64_t high = ones * 0x80;
  auto zeroByte = [&](uint64_t v) { return (v - ones) & ~v & high; };
  uint64_t below = (x - ones * 0x20) & ~x & high;
  return (below | zeroByte(x ^ (ones * '"')) | zeroByte(x ^ (ones * '\\'))) != 0;
}

}  // namespace ink::runtime
