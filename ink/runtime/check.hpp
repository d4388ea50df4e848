#pragma once
// INK_CHECK(condition, fix): a broken promise inside the runtime (a call on an empty call stack, an
// index past the end) stops a Debug build at once with a message naming the fix, instead of
// undefined behaviour. Compiled out in Release (NDEBUG). Bad content never reaches one of these:
// it is refused with a StoryError before.
#include <cstdio>
#include <cstdlib>

namespace ink::runtime {

[[noreturn]] inline void CheckFailed(const char* condition, const char* fix, const char* file,
                                     int line) {
  std::fprintf(stderr, "%s:%d: ink runtime check failed: %s\n  %s\n", file, line, condition, fix);
  std::abort();
}

}  // namespace ink::runtime

#ifdef NDEBUG
#define INK_CHECK(condition, fix) ((void)0)
#else
#define INK_CHECK(condition, fix) \
  ((condition) ? (void)0 : ::ink::runtime::CheckFailed(#condition, fix, __FILE__, __LINE__))
#endif
