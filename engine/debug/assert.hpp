#pragma once

// Checks of misuse a caller can make: an index past the end, a component used before it is
// attached, an empty stack. Write the fix into the condition so the failure says what to do:
//
//   PARLOWEN_ASSERT(index < children_.size() && "Child(index) past ChildCount(): check the count
//   first");
//
// On in builds without NDEBUG (the dev preset, the fuzz build), compiled out in Release. A failed
// check prints the condition and its place to standard error and aborts, so sanitizers and the
// debugger stop at the caller.

#ifdef NDEBUG
#define PARLOWEN_ASSERT(condition) static_cast<void>(0)
#else
#define PARLOWEN_ASSERT(condition)    \
  ((condition) ? static_cast<void>(0) \
               : ::engine::debug::AssertFailed(#condition, __FILE__, __LINE__))
#endif

namespace engine::debug {

[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

}  // namespace engine::debug
