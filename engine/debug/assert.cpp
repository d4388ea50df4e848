/*
 * Prints a failed check to standard error, flushes it, then aborts without normal stream cleanup.
 */
#include "engine/debug/assert.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine::debug {

void AssertFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::debug
