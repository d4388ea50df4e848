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

Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Information: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "unknown";
}

namespace Log {

void Write(LogLevel level, std::string_view text) {
  Registry& registry = GetRegistry();
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool fallback = false;
  {
    std::lock_guard lock(registry.mutex);
    sinks = registry.sinks;
    fallback = registry.standardErrorFallback;
  }
  LogEntry entry{level, std::string(text)};
  if (sinks.empty()) {
    if (fallback) {
      std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()),
                   ToString(level).data(), static_cast<int>(text.size()), text.data());
    }
    return;
  }
  // Sinks are called outside the lock so a sink may itself log or change the sink list.
  for (const auto& sink : sinks) sink->Write(entry);
}

void Information(std::string_view text) { Write(LogLevel::Information, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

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
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void SetStandardErrorFallback(bool enabled) {
  Registry& registry = GetRegistry();
  std::lock_guard lock(registry.mutex);
  registry.standardErrorFallback = enabled;
}

}  // namespace Log
}  // namespace engine
