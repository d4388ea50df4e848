/*
 * Finds out which files under a set of folders have been written, in one of two ways behind the
 * same interface. On Linux outside Emscripten the kernel's inotify events are tried first; if they
 * cannot be set up, and on other platforms, successive scans of the folders are compared. Both
 * ways cover subfolders, and each call for changes uses up what it returns.
 */
#include "engine/files/file_watcher.hpp"

#include <set>
#include <system_error>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace engine {

namespace fs = std::filesystem;

// The first scan is made here, so files already present are not reported as new. `folders` must
// stay declared before `seen`, because Scan reads it during initialisation.
PollingFileWatcher::PollingFileWatcher(std::vector<fs::path> watched)
    : folders(std::move(watched)), seen(Scan()) {}

std::map<fs::path, PollingFileWatcher::Seen> PollingFileWatcher::Scan() const {
  std::map<fs::path, Seen> files;
  for (const fs::path& folder : folders) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      // Kept apart from the walk's own error, so that trouble with one file does not end the walk.
      std::error_code fileError;
      if (!it->is_regular_file(fileError)) continue;
      const auto time = it->last_write_time(fileError);
      const auto size = it->file_size(fileError);
      if (!fileError) files[it->path()] = {time, size};
    }
  }
  return files;
}

// Walks only the paths of the new scan, so a removed file is not reported; if it comes back in a
// later scan it counts as new.
std::vector<fs::path> PollingFileWatcher::TakeChanges() {
  auto now = Scan();
  std::vector<fs::path> changed;
  for (const auto& [path, state] : now) {
    const auto before = seen.find(path);
    // A file that grows from 100 to 120 bytes differs here once, then matches at the next call if
    // left alone.
    if (before == seen.end() || !(before->second == state)) changed.push_back(path);
  }
  seen = std::move(now);
  return changed;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

// One watch per folder and subfolder; a file is reported once it is closed after writing or moved
// in (an editor's save by rename), never while it is half written.
class InotifyFileWatcher : public FileWatcher {
 public:
  // Gives null when inotify or a single watch is refused, for example at the system's watch limit,
  // so that the caller falls back to polling instead of missing a folder. The unique_ptr then
  // closes the descriptor.
  static std::unique_ptr<InotifyFileWatcher> Open(const std::vector<fs::path>& folders) {
    const int descriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0) return nullptr;
    auto watcher = std::unique_ptr<InotifyFileWatcher>(new InotifyFileWatcher(descriptor));
    for (const fs::path& folder : folders) {
      if (!watcher->Watch(folder)) return nullptr;
      std::error_code error;
      for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
           it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError) && !watcher->Watch(it->path())) return nullptr;
      }
    }
    return watcher;
  }
  ~InotifyFileWatcher() override { ::close(descriptor); }
  InotifyFileWatcher(const InotifyFileWatcher&) = delete;
  InotifyFileWatcher& operator=(const InotifyFileWatcher&) = delete;

  std::vector<fs::path> TakeChanges() override {
    // One file can cause several events between calls; the set keeps its path once.
    std::set<fs::path> changed;
    // One read can return several events of different lengths; the alignment allows each to be
    // used in place.
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t length = ::read(descriptor, buffer, sizeof buffer);
      if (length <= 0) break;  // EAGAIN: nothing more now
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // Moves on before the checks, so that `continue` cannot meet the same event again. `len`
        // counts the padded name: a 16-byte header with a `len` of 16 puts the next event 32 bytes
        // on.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        const auto folder = folders.find(event->wd);
        // An event without a name is about the watched folder itself, not an entry in it.
        if (folder == folders.end() || event->len == 0) continue;
        const fs::path path = folder->second / event->name;
        if (event->mask & IN_ISDIR) {
          // inotify does not descend into subfolders, so one that appears needs a watch of its
          // own.
          if (event->mask & (IN_CREATE | IN_MOVED_TO)) Watch(path);
        } else if (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) {
          changed.insert(path);
        }
      }
    }
    return {changed.begin(), changed.end()};
  }

 private:
  explicit InotifyFileWatcher(int descriptor) : descriptor(descriptor) {}

  bool Watch(const fs::path& folder) {
    const int watch = ::inotify_add_watch(descriptor, folder.c_str(),
                                          IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_ONLYDIR);
    if (watch < 0) return false;
    // Watching the same folder again yields the same number, so this replaces the entry and adds
    // no second one.
    folders[watch] = folder;
    return true;
  }

  int descriptor;
  std::map<int, fs::path> folders;
};

}  // namespace
#endif

std::unique_ptr<FileWatcher> MakeFileWatcher(const std::vector<fs::path>& folders) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (auto watcher = InotifyFileWatcher::Open(folders)) return watcher;
#endif
  return std::make_unique<PollingFileWatcher>(folders);
}

}  // namespace engine
