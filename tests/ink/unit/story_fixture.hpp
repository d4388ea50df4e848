#pragma once
// Compiled fixture stories of the ink unit tests.
#include <fstream>
#include <sstream>
#include <string>

namespace ink::test {

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(INK_UNIT_DATA) + "/" + name + ".json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace ink::test
