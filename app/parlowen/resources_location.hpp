#pragma once

#include <filesystem>

namespace parlowen {

// Where the built content lives relative to the program, so that an installed or unpacked
// game needs no option: <bin>/../Resources in a build tree, <bin>/../share/parlowen/Resources
// once installed (for /usr/games/parlowen that is /usr/share/parlowen/Resources).
inline const std::filesystem::path InstalledResources =
    std::filesystem::path("share") / "parlowen" / "Resources";

// The first of those folders that exists beside `program`, or nothing.
std::filesystem::path ResourcesBeside(const std::filesystem::path& program);
// The same for the running program.
std::filesystem::path ResourcesBesideThisProgram();

}  // namespace parlowen
