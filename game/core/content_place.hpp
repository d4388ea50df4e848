#pragma once

#include <string>

namespace game {

// The .ink place ("chapters/chapter_04.ink:88") of the script line whose command runs now. The
// story sets it while it runs a command, so that a subsystem meeting a mistake in what the command
// asked for (a track, a route, an ending, a kind of banner no record has) names where the author
// wrote it.
class ContentPlace {
 public:
  // Holds `place` as the current one for its lifetime (nested: the outer one comes back).
  class Scope {
   public:
    explicit Scope(std::string place);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::string outer;
  };

  // " (chapters/chapter_04.ink:88)" while a command with a known place runs, else "".
  static std::string Suffix();
};

}  // namespace game
