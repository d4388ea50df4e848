/*
 * Appends time-stamped log entries to a file. The constructor prepares the folder, a descriptor
 * and a stdio stream in that order; the first step to fail leaves its reason in problem_ and file_
 * null, which turns Write into a no-op.
 */
#include "engine/log/file_sink.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/files/atomic_file.hpp"

namespace engine {
namespace {

std::string LocalTimestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // The remainder keeps the part below one second: 5123 ms gives 123, printed as ".123".
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char buffer[32];
  const size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  char result[48];
  std::snprintf(result, sizeof result, "%.*s.%03d", static_cast<int>(length), buffer,
                static_cast<int>(millis));
  return result;
}

}  // namespace

FileSink::FileSink(const std::filesystem::path& path) : path_(path) {
  Status opened = path.has_parent_path() ? CreatePrivateDirectories(path.parent_path()) : Status{};
  if (!opened) {
    problem_ = opened.Error();
    return;
  }
  const Result<int> descriptor = OpenPrivateFileForAppend(path);
  if (!descriptor) {
    problem_ = descriptor.Error();
    return;
  }
  // On success the stream owns the descriptor and fclose closes it; only a failed fdopen leaves it
  // to be closed by hand.
  file_ = ::fdopen(*descriptor, "a");
  if (!file_) {
    problem_ = "cannot open " + path.string();
    ::close(*descriptor);
  }
}

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

void FileSink::Write(const LogEntry& entry) {
  std::lock_guard lock(mutex_);
  if (!file_) return;
  const std::string stamp = LocalTimestamp();
  std::fprintf(file_, "[%s] %s\n", stamp.c_str(), FormatLevelCategoryAndText(entry).c_str());
  // Flushing each entry keeps it from waiting in the stdio buffer.
  std::fflush(file_);
}

}  // namespace engine
