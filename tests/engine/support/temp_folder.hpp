/*
 * Gives a test its own folder on disk for as long as the object lives.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace engine::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    // The process id keeps parallel processes apart, the counter separates folders within one
    // process.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("parlowen-engine-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left files here.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error code overloads report failure without throwing, which a destructor must not do.
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(path_, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
