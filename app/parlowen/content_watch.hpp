#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/files/file_watcher.hpp"

namespace parlowen {

// parlowen --watch: an author saves a chapter's .ink, a sheet or a record, the content is built
// again in the background (compiler, sheets, lint), and the chapter being played goes on in the
// rebuilt script. A build that fails leaves the game as it was and says why.
class ContentWatch {
 public:
  struct BuildResult {
    bool Succeeded = false;
    std::string Output;  // what the build printed
  };
  // Runs on a thread of its own; must not touch the game.
  using Build = std::function<BuildResult()>;
  // On the game's thread: after a build that succeeded, and with the first error of one that
  // failed.
  using Reload = std::function<void()>;
  using Report = std::function<void(const std::string& problem)>;

  ContentWatch(std::unique_ptr<engine::FileWatcher> watcher, Build build, Reload reload,
               Report report);
  ~ContentWatch();
  ContentWatch(const ContentWatch&) = delete;
  ContentWatch& operator=(const ContentWatch&) = delete;

  // Once a frame, on the game's thread: starts a build for new changes, hands a finished one on.
  // A change saved while a build runs starts another once it is done (its result is stale).
  void Poll();
  bool Building() const { return running.valid(); }
  // Tests: waits for the build that runs (never needed by the game, which polls).
  void WaitForBuild() const;

  // The files whose change asks for a build: chapter sources, sheets and records.
  static bool IsContentFile(const std::filesystem::path& file);
  // The line of a build's output a player is shown: the first that places a mistake
  // ("file:line:") or says "error:" (in any case), else the last line.
  static std::string FirstProblem(const std::string& output);

  // The desktop's build: the content target of the build folder the program was built in, with
  // the content folder it was built from watched.
  static std::unique_ptr<ContentWatch> ForThisBuild(Reload reload, Report report);

  // The game's answers: the chapter being played goes on in the rebuilt files under `resources`;
  // a build's problem goes to the log and to a warning banner while the chapter goes on.
  static void ReloadChapterBeingPlayed(const std::filesystem::path& resources);
  static void ShowBuildProblem(const std::string& problem);

 private:
  void Start();

  std::unique_ptr<engine::FileWatcher> watcher;
  Build build;
  Reload reload;
  Report report;
  std::future<BuildResult> running;
  bool changedWhileBuilding = false;
};

}  // namespace parlowen
