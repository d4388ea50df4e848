/*
 * Collects log entries in a vector and answers text and level queries by scanning it. The scoped
 * capture shares ownership of its sink with the log's sink list, adding it on construction and
 * taking it out on destruction.
 */
#include "engine/log/capture_sink.hpp"

#include <algorithm>

namespace engine {

void CaptureSink::Write(const LogEntry& entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(entry);
}

const std::vector<LogEntry>& CaptureSink::Entries() const { return entries_; }

// Takes no lock here: CountContaining locks mutex_, and a std::mutex must not be locked twice by
// one thread. Empty text matches every entry.
bool CaptureSink::Contains(std::string_view text) const { return CountContaining(text) > 0; }

bool CaptureSink::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& entry) {
    return entry.Level == level && entry.Text.find(text) != std::string::npos;
  });
}

size_t CaptureSink::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [&](const LogEntry& entry) { return entry.Level == level; }));
}

size_t CaptureSink::CountContaining(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(
      entries_.begin(), entries_.end(),
      [&](const LogEntry& entry) { return entry.Text.find(text) != std::string::npos; }));
}

void CaptureSink::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

ScopedLogCapture::ScopedLogCapture() : sink(std::make_shared<CaptureSink>()) { Log::AddSink(sink); }

ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink); }

}  // namespace engine
