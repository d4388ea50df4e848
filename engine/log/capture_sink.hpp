#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/log/log.hpp"

namespace engine {

// Keeps every entry in memory; tests read what was logged.
class CaptureSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override;
  const std::vector<LogEntry>& Entries() const;
  // Whether any entry's text contains `text`.
  bool Contains(std::string_view text) const;
  // Whether any entry of `level` contains `text`.
  bool Contains(LogLevel level, std::string_view text) const;
  size_t Count(LogLevel level) const;
  // Entries (of any level) whose text contains `text`.
  size_t CountContaining(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

// Registers a CaptureSink for the lifetime of the object.
struct ScopedLogCapture {
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  CaptureSink* operator->() const { return sink.get(); }
  CaptureSink& operator*() const { return *sink; }

  std::shared_ptr<CaptureSink> sink;
};

}  // namespace engine
