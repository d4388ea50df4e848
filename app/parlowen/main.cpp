// parlowen: the game. `parlowen --help` lists what it can do; app/parlowen/launch.cpp runs it.
#include <unistd.h>

#include <iostream>

#include "app/parlowen/launch.hpp"
#include "app/parlowen/options.hpp"

int main(int argc, char** argv) {
  auto parsed = parlowen::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (!parsed.Run) return parlowen::ToInt(parsed.Exit);
  const bool outIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  return parlowen::ToInt(
      parlowen::Launch(std::move(*parsed.Run), std::cin, std::cout, outIsTerminal, std::cerr));
}
