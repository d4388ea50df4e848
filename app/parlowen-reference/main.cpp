// parlowen-reference: writes the command section of the author's reference from the parser's
// command table. "parlowen-reference" prints it; "parlowen-reference FILE" rewrites the section of
// FILE (content/AUTHORING.md) in place.
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/reference/command_reference.hpp"

int main(int argc, char** argv) {
  if (argc == 1) {
    std::cout << tools::reference::CommandReference();
    return 0;
  }
  if (argc != 2 || std::string_view(argv[1]).rfind("-", 0) == 0) {
    std::cerr << "usage: parlowen-reference [content/AUTHORING.md]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "parlowen-reference: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  const std::string updated = tools::reference::WithCurrentCommands(text.str());
  if (updated == text.str() && tools::reference::CommandSection(updated).empty()) {
    std::cerr << "parlowen-reference: " << argv[1] << " has no command section markers\n";
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << updated;
  return out ? 0 : 1;
}
