#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Information, Warning, Error };

struct LogEntry {
  LogLevel Level;
  std::string Text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

// The process-wide engine log. Every entry goes to every registered sink; with no sink
// registered, entries go to standard error so nothing is silently dropped.
namespace Log {
void Information(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
void AddSink(std::shared_ptr<LogSink> sink);
void RemoveSink(const std::shared_ptr<LogSink>& sink);
// Whether entries go to standard error when no sink is registered (on by default).
void SetStandardErrorFallback(bool enabled);
}  // namespace Log

std::string_view ToString(LogLevel level);

}  // namespace engine
