#pragma once

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/parlowen, else ~/.local/share/parlowen: saves, device id, analytics.
std::filesystem::path DefaultDataDirectory();
// $XDG_STATE_HOME/parlowen, else ~/.local/state/parlowen: logs.
std::filesystem::path DefaultLogDirectory();
// $XDG_CACHE_HOME/parlowen, else ~/.cache/parlowen: what can be made again (rasterised pictures).
std::filesystem::path DefaultCacheDirectory();

}  // namespace engine
