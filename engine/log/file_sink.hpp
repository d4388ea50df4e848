#pragma once

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/log/log.hpp"

namespace engine {

// Appends one line per entry: "[2026-12-23 16:20:01.123] [error] [save] text" (the category
// only when there is one). The file is a private regular file (0600, never through a link)
// and its folder is created 0700 when missing. A file that cannot be opened makes the sink
// inert (IsOpen() is false, Problem() says why) instead of failing the game.
class FileSink : public LogSink {
 public:
  explicit FileSink(const std::filesystem::path& path);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  void Write(const LogEntry& entry) override;
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Problem() const { return problem_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::string problem_;
  std::FILE* file_ = nullptr;
  std::mutex mutex_;
};

}  // namespace engine
