#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Starting helper programs. Arguments go to the program as they are, one array entry each;
// nothing passes through a shell.

// The program's full path when it is on PATH.
std::optional<std::string> FindProgram(const std::string& name);
// Runs and waits; the exit status, or nullopt when it could not start or was killed.
std::optional<int> RunProgram(const std::vector<std::string>& arguments);
// The same, with the program's standard output and error written into the file `output`.
std::optional<int> RunProgram(const std::vector<std::string>& arguments, const std::string& output);
// Starts without waiting (the child is reaped in the background). False when it could not start.
bool StartProgram(const std::vector<std::string>& arguments);

}  // namespace engine
