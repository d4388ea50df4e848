/*
 * Starts helper programs and turns their end into an optional exit status. RunProgram blocks its
 * caller until the child ends; StartProgram leaves the waiting to a detached thread, so it can
 * tell that the child was started but not how it fared. Both go through Spawn, which passes on the
 * game's environment and redirects the child's three standard streams.
 */
#include "engine/device/process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <thread>

extern char** environ;

namespace engine {
namespace {

std::optional<pid_t> Spawn(const std::vector<std::string>& arguments,
                           const std::string& output = "/dev/null") {
  if (arguments.empty()) return std::nullopt;
  std::vector<char*> argv;
  // These pointers lead into the caller's strings, which must stay unchanged until the spawn call
  // returns.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The helpers need no input, and their chatter does not belong in the game's output.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Must come after stream 1 is opened: the actions run in order, and this one makes errors share
  // the file that output already has.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) return std::nullopt;
  return pid;
}

std::optional<int> Wait(pid_t pid) {
  int status = 0;
  // A signal can interrupt the wait with EINTR while the child still runs, so it is waited for
  // again.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    // "/usr/bin::/bin" has an empty entry, which by custom means the current directory; programs
    // are not looked up there.
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

std::optional<int> RunProgram(const std::vector<std::string>& arguments) {
  return RunProgram(arguments, "/dev/null");
}

std::optional<int> RunProgram(const std::vector<std::string>& arguments,
                              const std::string& output) {
  const auto pid = Spawn(arguments, output);
  if (!pid) return std::nullopt;
  const auto status = Wait(*pid);
  // posix_spawnp reports a missing program as exit status 127 of the child.
  if (status && *status == 127) return std::nullopt;
  return status;
}

bool StartProgram(const std::vector<std::string>& arguments) {
  const auto pid = Spawn(arguments);
  if (!pid) return false;
  // A child nobody waits for would stay a zombie until the game ends. The pid is captured by value
  // because the thread may outlive this call.
  std::thread([child = *pid] { Wait(child); }).detach();
  return true;
}

}  // namespace engine
