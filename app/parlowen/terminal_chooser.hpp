#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>

namespace parlowen {

// Asks the person at the terminal which answer to take: the number of one of the answers
// listed, typed and followed by Enter. Anything else is asked again with a word on why.
class TerminalChooser {
 public:
  TerminalChooser(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  // An index in 0..count-1, or nothing once the input has ended (the person closed it).
  std::optional<int> Ask(std::size_t count);

 private:
  std::istream& in_;
  std::ostream& out_;
};

}  // namespace parlowen
