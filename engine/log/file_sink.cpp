#include "engine/log/file_sink.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace engine {
namespace {

std::string LocalTimestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char buffer[32];
  const size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  char result[48];
  std::snprintf(result, sizeof result, "%.*s.%03d", static_cast<int>(length), buffer, static_cast<int>(millis));
  return result;
}

}  // namespace

FileSink::FileSink(const std::filesystem::path& path) : path_(path) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (descriptor < 0) return;
  file_ = ::fdopen(descriptor, "a");
  if (!file_) ::close(descriptor);
}

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

void FileSink::Write(const LogEntry& entry) {
  std::lock_guard lock(mutex_);
  if (!file_) return;
  const std::string stamp = LocalTimestamp();
  const std::string_view level = ToString(entry.Level);
  std::fprintf(file_, "[%s] [%.*s] %s\n", stamp.c_str(), static_cast<int>(level.size()), level.data(),
               entry.Text.c_str());
  std::fflush(file_);
}

}  // namespace engine
