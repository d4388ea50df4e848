#pragma once

#include <string>

namespace engine {

// A picture by resource path (without extension, like "Backgrounds/park") and its size in
// pixels. Models only refer to pictures; a renderer loads the pixels.
struct PictureRef {
  std::string path;
  int width = 0;
  int height = 0;

  bool Empty() const { return path.empty(); }
  bool operator==(const PictureRef&) const = default;
};

}  // namespace engine
