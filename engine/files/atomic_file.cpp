#include "engine/files/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

std::string Describe(std::string_view what, const std::filesystem::path& path, int error) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

bool WriteAll(int descriptor, std::string_view contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    const ssize_t written = ::write(descriptor, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0) return Describe("cannot create", temporary, errno);
  // An older temporary file may have other permissions; the saved data is the user's alone.
  ::fchmod(descriptor, 0600);
  if (!WriteAll(descriptor, contents) || ::fsync(descriptor) != 0) {
    const int error = errno;
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return Describe("cannot write", temporary, error);
  }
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
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderDescriptor >= 0) {
    ::fsync(folderDescriptor);
    ::close(folderDescriptor);
  }
  return {};
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    if (error) *error = Describe("cannot open", path, errno);
    return std::nullopt;
  }
  std::string contents;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (error) *error = Describe("cannot read", path, errno);
      ::close(descriptor);
      return std::nullopt;
    }
    if (got == 0) break;
    contents.append(buffer, static_cast<size_t>(got));
  }
  ::close(descriptor);
  return contents;
}

bool AppendPrivateLine(const std::filesystem::path& path, std::string_view line) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  std::string text(line);
  text.push_back('\n');
  const bool complete = WriteAll(descriptor, text);
  return ::close(descriptor) == 0 && complete;
}

std::string CreatePrivateDirectories(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return {};
  std::filesystem::path built;
  for (const auto& part : path) {
    built /= part;
    if (std::filesystem::is_directory(built, error)) continue;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return Describe("cannot create folder", built, errno);
  }
  if (!std::filesystem::is_directory(path, error)) return "cannot create folder " + path.string() + ": not a folder";
  return {};
}

std::string FileNameTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

}  // namespace engine
