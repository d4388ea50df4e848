/*
 * Rebuilds the content in the background when its files change and hands the outcome to the game.
 * Poll drives it: it collects the watcher's changes, starts a build through Start, and on a later
 * call takes the finished result and reloads, reports or builds again. At most one build runs at a
 * time, held by the future `running`, whose validity marks a build not yet collected. The static
 * functions supply the real build command and the game's two answers.
 */
#include "app/parlowen/content_watch.hpp"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/device/process.hpp"
#include "engine/log/log.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/all_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/types/chapter_container_preset.hpp"

namespace parlowen {

namespace fs = std::filesystem;

ContentWatch::ContentWatch(std::unique_ptr<engine::FileWatcher> watcher, Build build, Reload reload,
                           Report report)
    : watcher(std::move(watcher)),
      build(std::move(build)),
      reload(std::move(reload)),
      report(std::move(report)) {}

// A build still running holds up destruction until it ends; its result is then neither reloaded
// nor reported.
ContentWatch::~ContentWatch() { WaitForBuild(); }

void ContentWatch::WaitForBuild() const {
  if (running.valid()) running.wait();
}

bool ContentWatch::IsContentFile(const fs::path& file) {
  const std::string name = file.filename().string();
  if (name.empty() || name[0] == '.' || name.back() == '~') return false;  // editors' own files
  const std::string extension = file.extension().string();
  return extension == ".ink" || extension == ".txt" || extension == ".json" ||
         extension == ".cmake";
}

namespace {

// "file:12: ..." or "file:12:5: ...", as the sheet tools and the lint place a mistake.
bool NamesAPlace(const std::string& line) {
  // "a.ink:12: text" passes: the first colon has no space before it, and the digits after it end
  // at another colon. "note: see 12:" fails for want of a digit right after the colon.
  const size_t colon = line.find(':');
  if (colon == std::string::npos || colon == 0 || line.find(' ') < colon) return false;
  size_t digits = colon + 1;
  while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
  return digits > colon + 1 && digits < line.size() && line[digits] == ':';
}

bool SaysError(std::string line) {
  for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return line.find("error:") != std::string::npos;  // the compiler writes "ERROR:"
}

}  // namespace

std::string ContentWatch::FirstProblem(const std::string& output) {
  std::istringstream lines(output);
  std::string last;
  bool command = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The build's own report of a failed step, then the step's command: neither says what is wrong.
    if (line.rfind("FAILED: ", 0) == 0) {
      command = true;
      continue;
    }
    // The exchange clears the flag, so one line is skipped after each "FAILED: " line. Without
    // this a long command could be returned as the last line.
    if (std::exchange(command, false)) continue;
    if (NamesAPlace(line) || SaysError(line)) return line;
    if (line.find_first_not_of(" \t") != std::string::npos) last = line;
  }
  return last.empty() ? "the content build failed" : last;
}

void ContentWatch::Start() {
  changedWhileBuilding = false;
  // The launch policy is given explicitly: a deferred task would never report ready to the zero
  // wait in Poll, and the build would never be collected.
  running = std::async(std::launch::async, build);
}

void ContentWatch::Poll() {
  bool changed = false;
  // Changes are taken before looking at the build, so one found in the same call as a finished
  // result still marks that result stale.
  for (const fs::path& file : watcher->TakeChanges()) changed = changed || IsContentFile(file);
  if (running.valid()) {
    changedWhileBuilding = changedWhileBuilding || changed;
    if (running.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() leaves the future invalid, which ends Building() and lets a later Poll start a build.
    // It comes before the callbacks, so they already see the build as over.
    const BuildResult result = running.get();
    // A stale result is dropped whether it succeeded or failed, and the new build answers for both
    // sets of changes.
    if (changedWhileBuilding) {
      Start();
    } else if (result.Succeeded) {
      reload();
    } else {
      report(FirstProblem(result.Output));
    }
    return;
  }
  if (changed) Start();
}

std::unique_ptr<ContentWatch> ContentWatch::ForThisBuild(Reload reload, Report report) {
  const fs::path buildFolder = PARLOWEN_BUILD_DIR;
  auto rebuild = [buildFolder]() -> BuildResult {
    // The process id in the name keeps two games running at once from writing to the same log.
    const fs::path output =
        fs::temp_directory_path() / ("parlowen-watch-" + std::to_string(::getpid()) + ".log");
    const auto status = engine::RunProgram(
        {PARLOWEN_CMAKE, "--build", buildFolder.string(), "--target", "content"}, output.string());
    std::ifstream in(output, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With an error_code, a log that cannot be removed does not throw and cost the build its
    // result.
    std::error_code ignored;
    fs::remove(output, ignored);
    // An empty status means the program did not start, so there is no exit code to judge;
    // otherwise zero is success.
    if (!status) return {false, "cmake could not be started to build " + buildFolder.string()};
    return {*status == 0, text.str()};
  };
  return std::make_unique<ContentWatch>(engine::MakeFileWatcher({PARLOWEN_SOURCE_CONTENT_DIR}),
                                        std::move(rebuild), std::move(reload), std::move(report));
}

void ContentWatch::ReloadChapterBeingPlayed(const fs::path& resources) {
  engine::Log::Information("Watch: the content was built again");
  const int index = game::ChapterSystem::CurrentChapterIndex();
  // Read again from the rebuilt resources, so the published preset is the new one. An index
  // outside the new list publishes nothing.
  const auto presets = game::ChapterContainerPreset::LoadAll(resources);
  if (index < 0 || static_cast<size_t>(index) >= presets.size()) return;
  game::PublisherSubscriber::Publish(game::ReloadStoryAction{presets[static_cast<size_t>(index)]});
}

void ContentWatch::ShowBuildProblem(const std::string& problem) {
  engine::Log::Error("Watch: the content build failed, the chapter goes on as it was: " + problem);
  game::PublisherSubscriber::Publish(game::ShowSystemNotificationAction{"warnings", problem});
}

}  // namespace parlowen
