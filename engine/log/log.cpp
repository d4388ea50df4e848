/*
 * Routes log entries from free functions to a shared list of sinks. The level shortcuts all end in
 * the Write that takes a category, which copies the sink list under the registry's mutex and then
 * calls each sink, or falls back to standard error when the list is empty. Formatting is separate,
 * so the fallback and any sink can produce the same line.
 */
#include "engine/log/log.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool standardErrorFallback = true;
};

// The function-local static is built on first use, and C++ makes that initialisation thread-safe,
// so logging works even while other static objects are being constructed.
Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Information:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "unknown";
}

std::string_view ToString(LogCategory category) {
  switch (category) {
    case LogCategory::General:
      return "";
    case LogCategory::Files:
      return "files";
    case LogCategory::Save:
      return "save";
    case LogCategory::Content:
      return "content";
    case LogCategory::Story:
      return "story";
  }
  return "";
}

std::string FormatLevelCategoryAndText(const LogEntry& entry) {
  // Appended piece by piece: "[" + std::string(...) trips a false -Wrestrict of GCC 12 in
  // optimised builds.
  std::string line;
  line.append("[").append(ToString(entry.Level)).append("] ");
  // An empty category name drops the second bracket pair: General gives "[error] text", Save gives
  // "[error] [save] text".
  if (const std::string_view category = ToString(entry.Category); !category.empty())
    line.append("[").append(category).append("] ");
  return line.append(entry.Text);
}

namespace Log {

void Write(LogLevel level, std::string_view text) { Write(level, LogCategory::General, text); }

void Write(LogLevel level, LogCategory category, std::string_view text) {
  Registry& registry = GetRegistry();
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool fallback = false;
  {
    std::lock_guard lock(registry.mutex);
    // Copying the shared pointers keeps each sink alive through the loop below, even if RemoveSink
    // runs meanwhile. A sink removed at that moment can still receive this entry.
    sinks = registry.sinks;
    fallback = registry.standardErrorFallback;
  }
  LogEntry entry{level, std::string(text), category};
  if (sinks.empty()) {
    if (fallback) std::fprintf(stderr, "%s\n", FormatLevelCategoryAndText(entry).c_str());
    return;
  }
  // Sinks are called outside the lock so a sink may itself log or change the sink list.
  for (const auto& sink : sinks) sink->Write(entry);
}

void Information(std::string_view text) { Write(LogLevel::Information, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }
void Information(LogCategory category, std::string_view text) {
  Write(LogLevel::Information, category, text);
}
void Warning(LogCategory category, std::string_view text) {
  Write(LogLevel::Warning, category, text);
}
void Error(LogCategory category, std::string_view text) { Write(LogLevel::Error, category, text); }

void AddSink(std::shared_ptr<LogSink> sink) {
  if (!sink) return;
  Registry& registry = GetRegistry();
  std::lock_guard lock(registry.mutex);
  registry.sinks.push_back(std::move(sink));
}

void RemoveSink(const std::shared_ptr<LogSink>& sink) {
  Registry& registry = GetRegistry();
  std::lock_guard lock(registry.mutex);
  auto& sinks = registry.sinks;
  // Erases every registration of this pointer, so a sink added twice is gone after one call; an
  // unknown sink changes nothing.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void SetStandardErrorFallback(bool enabled) {
  Registry& registry = GetRegistry();
  std::lock_guard lock(registry.mutex);
  registry.standardErrorFallback = enabled;
}

}  // namespace Log
}  // namespace engine
