/*
 * Finds the built content by climbing two levels from the program's own path, which for the
 * running program is read from the /proc/self/exe link.
 */
#include "app/parlowen/resources_location.hpp"

#include <system_error>

namespace parlowen {

std::filesystem::path ResourcesBeside(const std::filesystem::path& program) {
  const std::filesystem::path prefix = program.parent_path().parent_path();
  std::error_code error;
  for (const std::filesystem::path& candidate :
       {prefix / "Resources", prefix / InstalledResources}) {
    // The error_code overload answers false instead of throwing, so a candidate that cannot be
    // examined counts as absent.
    if (std::filesystem::is_directory(candidate, error)) return candidate;
  }
  return {};
}

std::filesystem::path ResourcesBesideThisProgram() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path{} : ResourcesBeside(program);
}

}  // namespace parlowen
