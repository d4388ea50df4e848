#pragma once

#include <filesystem>
#include <optional>
#include <utility>

namespace engine {

// The pixel size of a PNG (from its header) or an SVG (width/height attributes, else the
// view box). nullopt for anything else or a damaged file.
std::optional<std::pair<int, int>> ReadPictureSize(const std::filesystem::path& path);

}  // namespace engine
