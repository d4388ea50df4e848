#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// A broken promise of the code under test: printed, then the process aborts so that the fuzzer
// (or the replay) reports the input.
[[noreturn]] inline void Fault(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "FAULT: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

}  // namespace fuzz
