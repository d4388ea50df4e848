#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Information, Warning, Error };

// The area an entry comes from. Sinks show it beside the level ("[error] [save] ..."); the
// text itself stays exactly as written, so fixed log texts are never prefixed.
enum class LogCategory { General, Files, Save, Content, Story };

struct LogEntry {
  LogLevel Level;
  std::string Text;
  LogCategory Category = LogCategory::General;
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
void Information(LogCategory category, std::string_view text);
void Warning(LogCategory category, std::string_view text);
void Error(LogCategory category, std::string_view text);
void Write(LogLevel level, LogCategory category, std::string_view text);
void AddSink(std::shared_ptr<LogSink> sink);
void RemoveSink(const std::shared_ptr<LogSink>& sink);
// Whether entries go to standard error when no sink is registered (on by default).
void SetStandardErrorFallback(bool enabled);
}  // namespace Log

std::string_view ToString(LogLevel level);
// "files", "save", ...; empty for General.
std::string_view ToString(LogCategory category);
// "[error] [save] text" / "[error] text": how a line reads in a file or on standard error.
std::string FormatLevelCategoryAndText(const LogEntry& entry);

}  // namespace engine
