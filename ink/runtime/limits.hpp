#pragma once
// Limits that stop runaway content (an endless loop, endless recursion, a damaged compiled story)
// with a runtime error instead of a hang or an exhausted memory. Each lies far beyond what a real
// story does in one line, and together they keep such a line within about a second and a few tens
// of megabytes. A new way for content to grow without end belongs here too.
#include <cstddef>

namespace ink::runtime {

// Steps of one Continue, the lookahead past the finished line included. Work that is not a step
// (scanning the output, copying long text) is charged to the same budget.
inline constexpr long long kMaxStepsPerLine = 20'000'000;
// Output items scanned or text bytes copied that cost one step.
inline constexpr size_t kScanItemsPerStep = 16;
inline constexpr size_t kTextBytesPerStep = 64;
inline constexpr size_t kMaxCallDepth = 20'000;
inline constexpr size_t kMaxThreads = 10'000;
inline constexpr size_t kMaxEvalStack = 100'000;
inline constexpr size_t kMaxPendingChoices = 10'000;
inline constexpr size_t kMaxOutputItems = 200'000;
// Text one Continue may write to the output or make into strings, counted as made (text later
// removed or thrown away still counts): a string that grows a little a lap is copied whole each
// time, so its cost is quadratic long before the string itself reaches kMaxStringBytes.
inline constexpr size_t kMaxLineTextBytes = 16u << 20;
inline constexpr size_t kMaxStringBytes = 1u << 20;

}  // namespace ink::runtime
