/*
 * Writes, reads and appends files through POSIX calls, turning each reported failure into a
 * message with the path and the reason. A whole-file write fills a uniquely named neighbour of the
 * target and then takes the target's place by rename. Reads and appends share one opening step
 * that lets only regular files through. A finished write or appended line is then announced to a
 * single process-wide listener. The clean-up of leftovers recognises them by the name pattern the
 * writer uses, so the two must change together.
 */
#include "engine/files/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Six characters chosen by mkostemp follow this marker, so a target "save" gives names such as
// "save.tmp-a1B2c3".
constexpr std::string_view TemporaryMarker = ".tmp-";
constexpr mode_t PrivateFileMode = 0600;
constexpr mode_t PrivateFolderMode = 0700;

// Takes the error number as an argument so that a caller can save errno before close or unlink
// overwrites it.
Failure Describe(std::string_view what, const std::filesystem::path& path, int error) {
  return Fail(std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

std::string_view KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

Failure NotRegular(const std::filesystem::path& path, mode_t mode) {
  return Fail(path.string() + " is " + std::string(KindOf(mode)) + ", not a regular file");
}

// Loops because write may take only part of the data: with 10 bytes left and 4 taken, the next
// pass sends the other 6. On false, errno holds the reason and some of the bytes may already be in
// the file.
bool WriteAll(int descriptor, std::string_view contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    const ssize_t written = ::write(descriptor, data, left);
    if (written < 0) {
      // A signal came before any byte was written, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// Opens without blocking (a FIFO would hang the open), then insists on a regular file; `info`
// receives what fstat says of it. A refused link is named as such when O_NOFOLLOW is in `flags`.
Result<int> OpenRegular(const std::filesystem::path& path, int flags, struct stat& info) {
  // The mode counts only when `flags` holds O_CREAT and the file is new; the umask may still
  // narrow it.
  const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, PrivateFileMode);
  if (descriptor < 0) {
    if (errno == ELOOP && (flags & O_NOFOLLOW))
      return Fail(path.string() + " is a link, not a regular file");
    return Describe("cannot open", path, errno);
  }
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    const mode_t mode = info.st_mode;
    ::close(descriptor);
    return NotRegular(path, mode);
  }
  // From here on the caller has to close the descriptor.
  return descriptor;
}

// The limit is tested twice: against the size reported at opening, then against the bytes that
// actually arrive. `extraFlags` decides whether a link in the last place of the path is followed.
Result<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    int extraFlags) {
  struct stat info {};
  auto opened = OpenRegular(path, O_RDONLY | extraFlags, info);
  if (!opened) return Fail(opened.Error());
  const int descriptor = *opened;
  // Refuses an oversized file before any memory is reserved for it.
  if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    ::close(descriptor);
    return Fail(path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
  }
  std::string contents;
  contents.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(descriptor);
      return Describe("cannot read", path, error);
    }
    if (got == 0) break;
    // The file may grow while it is read.
    if (contents.size() + static_cast<std::size_t>(got) > maxBytes) {
      ::close(descriptor);
      return Fail(path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // Reached only while the total stays within the limit; a file of exactly `maxBytes` is
    // accepted.
    contents.append(buffer, static_cast<size_t>(got));
  }
  ::close(descriptor);
  return contents;
}

// The static is built at the first call, so a listener can be set even while other static objects
// are still being initialised.
FileWriteListener& WriteListener() {
  static FileWriteListener listener;
  return listener;
}

void Written(const std::filesystem::path& path) {
  // An empty std::function tests as false, so nothing happens until a listener is set.
  if (WriteListener()) WriteListener()(path);
}

}  // namespace

// There is one slot: a new listener replaces the earlier one, and an empty function turns the
// reports off.
void SetFileWriteListener(FileWriteListener listener) { WriteListener() = std::move(listener); }

// Until the rename succeeds the target keeps its old contents, and each failure after the
// temporary file is created also removes that file.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                           Durability durability) {
  const bool flushed = durability == Durability::Flushed;
  // The temporary file shares the target's folder because rename cannot move a file between file
  // systems.
  std::string temporary = path.string();
  temporary += TemporaryMarker;
  // mkostemp needs six X characters at the end and overwrites them in place, so `temporary` holds
  // the real name afterwards.
  temporary += "XXXXXX";
  // mkostemp creates the name exclusively with mode 0600: a planted link or a leftover of
  // any kind under a fixed name can neither block the write nor be written through.
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return Describe("cannot create a temporary file beside", path, errno);
  ::fchmod(descriptor, PrivateFileMode);
  // The flush has to come before the rename; otherwise a crash could leave the new name pointing
  // at data that never reached the disk.
  if (!WriteAll(descriptor, contents) || (flushed && ::fsync(descriptor) != 0)) {
    const int error = errno;
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return Describe("cannot write", temporary, error);
  }
  // Some file systems report a failed write only at close, so this is checked before the old file
  // is replaced.
  if (::close(descriptor) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Describe("cannot close", temporary, error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Describe("cannot replace", path, error);
  }
  // A bare name such as "save.dat" has no parent path, so the current folder stands in.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // The rename changes the folder's own data, which needs a flush of its own to last. This step
  // does not affect the returned status, as the new file is already in place.
  const int folderDescriptor =
      flushed ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (folderDescriptor >= 0) {
    ::fsync(folderDescriptor);
    ::close(folderDescriptor);
  }
  Written(path);
  return {};
}

// Must not run while a write to the same path is under way, since that write's temporary file
// matches too.
void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::string prefix = path.filename().string() + std::string(TemporaryMarker);
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Exactly six characters must follow the prefix: for "save", "save.tmp-a1B2c3" matches but
    // "save.tmp-a1B2c3x" does not.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    struct stat info {};
    // lstat examines the entry itself, so a link is removed as a link and its target stays.
    if (::lstat(it->path().c_str(), &info) != 0) continue;
    if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) ::unlink(it->path().c_str());
  }
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  return ReadRegularFile(path, maxBytes, 0);
}

Result<std::string> ReadPrivateFile(const std::filesystem::path& path, std::size_t maxBytes) {
  return ReadRegularFile(path, maxBytes, O_NOFOLLOW);
}

Result<bool> PrivateFileExists(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    // A missing parent folder gives ENOENT too, and so also counts as nothing there.
    if (errno == ENOENT) return false;
    return Describe("cannot examine", path, errno);
  }
  if (!S_ISREG(info.st_mode)) return NotRegular(path, info.st_mode);
  return true;
}

Result<int> OpenPrivateFileForAppend(const std::filesystem::path& path) {
  struct stat info {};
  auto opened = OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, info);
  if (!opened) return opened;
  const int descriptor = *opened;
  // A file from an older version may be readable by others; its lines are the user's alone.
  if ((info.st_mode & 07777) != PrivateFileMode) ::fchmod(descriptor, PrivateFileMode);
  // Later writes may block like any regular file write.
  ::fcntl(descriptor, F_SETFL, O_APPEND);
  return descriptor;
}

Status AppendPrivateLine(const std::filesystem::path& path, std::string_view line) {
  const Result<int> descriptor = OpenPrivateFileForAppend(path);
  if (!descriptor) return Fail(descriptor.Error());
  // Line and break share one buffer, so they normally go out in a single write and land together
  // at the end of the file.
  std::string text(line);
  text.push_back('\n');
  const bool complete = WriteAll(*descriptor, text);
  // Saved before close can change errno; a failed write is reported in preference to a failed
  // close.
  const int error = errno;
  if (::close(*descriptor) != 0 || !complete)
    return Describe("cannot write", path, complete ? errno : error);
  Written(path);
  return {};
}

Status CreatePrivateDirectories(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return {};
  std::filesystem::path built;
  // For "a/b/c" this visits "a", "a/b" and "a/b/c" in turn; those that are already folders are
  // skipped and keep their mode.
  for (const auto& part : path) {
    built /= part;
    if (std::filesystem::is_directory(built, error)) continue;
    if (::mkdir(built.c_str(), PrivateFolderMode) != 0) {
      // EEXIST means something already has the name, perhaps a folder made since the check. If it
      // is no folder, a later mkdir or the final check fails.
      if (errno != EEXIST) return Describe("cannot create folder", built, errno);
      continue;
    }
    // The umask may have taken the owner's bits away.
    ::chmod(built.c_str(), PrivateFolderMode);
  }
  if (!std::filesystem::is_directory(path, error))
    return Fail("cannot create folder " + path.string() + ": not a folder");
  return {};
}

// Two calls within the same second give the same text, so the stamp alone does not make a name
// unique.
std::string FileNameTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

}  // namespace engine
