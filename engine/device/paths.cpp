/*
 * Works out per-user folders from the environment at each call, without creating them: an XDG
 * variable comes first, the home folder second.
 */
#include "engine/device/paths.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

// An empty HOME counts as unset; the password database is asked next, and the temporary directory
// is the last resort.
std::filesystem::path Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return std::filesystem::temp_directory_path();
}

// XDG base directories must be absolute; a relative value is ignored as the standard says.
std::filesystem::path Base(const char* variable, const char* fallback) {
  // XDG_DATA_HOME=/data gives /data/parlowen; an empty value fails the '/' test just as a relative
  // one does.
  if (const char* value = std::getenv(variable); value && *value == '/') return value;
  return Home() / fallback;
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  return Base("XDG_DATA_HOME", ".local/share") / "parlowen";
}

std::filesystem::path DefaultLogDirectory() {
  return Base("XDG_STATE_HOME", ".local/state") / "parlowen";
}

std::filesystem::path DefaultCacheDirectory() {
  return Base("XDG_CACHE_HOME", ".cache") / "parlowen";
}

}  // namespace engine
