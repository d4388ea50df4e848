#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace engine {

// Tells which files of some folders were written since it was last asked. The game asks once a
// frame; a watcher never blocks.
class FileWatcher {
 public:
  virtual ~FileWatcher() = default;
  // The files written, created or moved in since the last call (each once, in no set order).
  virtual std::vector<std::filesystem::path> TakeChanges() = 0;
};

// Compares each file's time and size with what it saw at the last call: works everywhere, costs a
// look at every file of the folders (and their subfolders) per call.
class PollingFileWatcher : public FileWatcher {
 public:
  explicit PollingFileWatcher(std::vector<std::filesystem::path> folders);
  std::vector<std::filesystem::path> TakeChanges() override;

 private:
  struct Seen {
    std::filesystem::file_time_type Time;
    std::uintmax_t Size = 0;
    bool operator==(const Seen&) const = default;
  };
  std::map<std::filesystem::path, Seen> Scan() const;

  std::vector<std::filesystem::path> folders;
  std::map<std::filesystem::path, Seen> seen;
};

// The kernel's file events where there are any (Linux), else polling.
std::unique_ptr<FileWatcher> MakeFileWatcher(const std::vector<std::filesystem::path>& folders);

}  // namespace engine
