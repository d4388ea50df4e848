#pragma once
// Splits a fuzz input into the text under test and the bytes that steer the run.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// "<text>\0<control bytes>": the text is everything before the first NUL byte, so that plain
// files (a compiled story, a state) are valid inputs as they are.
struct SplitInput {
  std::string_view Text;
  std::string_view Control;
};

inline SplitInput Split(const uint8_t* data, size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t nul = all.find('\0');
  if (nul == std::string_view::npos) return {all, {}};
  return {all.substr(0, nul), all.substr(nul + 1)};
}

// Hands out the control bytes in order; once they run out, a fixed pattern that still varies
// from step to step.
class ControlBytes {
 public:
  explicit ControlBytes(std::string_view bytes) : bytes_(bytes) {}
  uint8_t Next() {
    const size_t at = position_++;
    if (at < bytes_.size()) return static_cast<uint8_t>(bytes_[at]);
    return static_cast<uint8_t>(at * 0x9D + 0x31);
  }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

}  // namespace fuzz
