#include <iostream>

#include "app/parlowen/options.hpp"

int main(int argc, char** argv) {
  auto parsed = parlowen::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (!parsed.Run) return parsed.ExitCode;
  return 0;
}
