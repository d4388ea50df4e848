// A page starts no programs: the browser backends (a new tab for links, the browser's
// notifications) replace the helpers the desktop runs. Nothing is found, nothing starts.
#include "engine/device/process.hpp"

namespace engine {

std::optional<std::string> FindProgram(const std::string&) { return std::nullopt; }

std::optional<int> RunProgram(const std::vector<std::string>&) { return std::nullopt; }

std::optional<int> RunProgram(const std::vector<std::string>&, const std::string&) {
  return std::nullopt;
}

bool StartProgram(const std::vector<std::string>&) { return false; }

}  // namespace engine
