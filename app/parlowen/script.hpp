#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keyboard.hpp"

namespace parlowen {

// One step of a scripted run.
struct ScriptStep {
  enum class Kind { Frames, Seconds, TapNode, TapPoint, Drag, Key, Away, Screenshot, Quit };
  Kind Type = Kind::Frames;
  long Count = 0;        // Frames
  double Seconds = 0.0;  // Seconds, Away
  std::string Text;      // TapNode: node name; Screenshot: file
  float X = 0.0f;        // TapPoint, Drag's start, in canvas units
  float Y = 0.0f;
  float ToX = 0.0f;  // Drag's end
  float ToY = 0.0f;
  int Width = 0;  // Screenshot: the window size drawn, 0 for the reference canvas
  int Height = 0;
  engine::Key Pressed = engine::Key::Space;  // Key
  int Line = 0;                              // where it was written
};

// A script line that cannot be understood; the message names the file and the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a script: one step a line ("frames N", "seconds S", "tap NODE-NAME", "tap X Y",
// "drag X1 Y1 X2 Y2" (pressed at the first point, moved to the second over a sixth of a
// second, released there: a swipe), "key NAME" (space, return, right, up, down, tab, escape,
// 1 to 9: pressed and released), "away S", "screenshot FILE [WIDTHxHEIGHT]" (drawn as a window of
// that size draws it), "quit"); blank lines and lines starting with '#' are skipped. `source` names
// the script in error messages.
std::vector<ScriptStep> ParseScript(std::string_view text, std::string_view source = "script");
std::vector<ScriptStep> LoadScript(const std::filesystem::path& file);

}  // namespace parlowen
