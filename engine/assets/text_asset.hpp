#pragma once

#include <string>

namespace engine {

// The contents of a text file under the resource root.
struct TextAsset {
  std::string name;  // the file's stem
  std::string text;
};

}  // namespace engine
