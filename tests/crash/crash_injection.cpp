// Crash injection: plays the demo campaign with the real program, kills it (SIGKILL) at a
// random moment, checks what is on disk, and resumes to the ending. Per cycle:
//   - while the game runs, every version of save.json seen is checked to be a JSON object, and
//     the progress of the last one is noted;
//   - after the kill, save.json and save.json.bak parse as JSON objects;
//   - the file's progress is not behind any version seen before the kill (nothing a completed
//     save held is lost);
//   - a resume from that folder plays to the campaign's ending (exit 0, end reason "ending")
//     and logs no damaged file.
// Progress is (last opened chapter, current chapter, choices taken, story visits) of the saved
// story state: within a chapter the ink state only moves forward, and the autoplayer never
// replays a chapter. The end of a chapter moves the chapter indexes on and clears the story
// state; the end of the ending clears it at the same indexes, after a version in ending mode.
//
//   crash_injection --game PATH --resources DIR [--cycles N] [--seed S] [--jobs J] [--keep DIR]
// Without --keep every cycle's folder goes when the run ends, whatever its result, and on SIGINT,
// SIGTERM or SIGHUP (the games are killed first); folders that killed runs left are removed at
// the start.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Progress = std::tuple<long, long, long, long>;

struct Settings {
  std::string game;
  std::string resources;
  int cycles = 40;
  unsigned seed = 1;
  int jobs = 2;
  fs::path keep;
};

std::optional<std::string> ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether the text is a JSON object, read without building it: what the poll asks of every
// version it sees.
bool IsObject(const std::string& text) {
  std::string_view rest = text;
  if (rest.rfind("\xEF\xBB\xBF", 0) == 0) rest.remove_prefix(3);
  const size_t first = rest.find_first_not_of(" \t\n\r");
  return first != std::string_view::npos && rest[first] == '{' && nlohmann::json::accept(rest);
}

// nullopt when the text is not a JSON object.
std::optional<nlohmann::json> ParseObject(const std::string& text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

long NumberOr(const nlohmann::json& object, const char* key, long fallback) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<long>() : fallback;
}

Progress ProgressOf(const nlohmann::json& save) {
  const long lastOpened = NumberOr(save, "CSLOCI", -1), current = NumberOr(save, "CSCCI", -1);
  const auto state = save.find("CSIS");
  if (state == save.end() || !state->is_object()) return {lastOpened, current, -1, -1};
  const auto story =
      nlohmann::json::parse(state->value("CurrentStateInChapter", std::string()), nullptr, false);
  if (!story.is_object() || NumberOr(*state, "CurrentChapterIndex", -1) != current)
    return {lastOpened, current, -1, -1};
  long visits = 0;
  if (const auto counts = story.find("visitCounts"); counts != story.end() && counts->is_object())
    for (const auto& count : *counts)
      if (count.is_number_integer()) visits += count.get<long>();
  return {lastOpened, current, story.value("turnIdx", -1L), visits};
}

std::string Describe(const Progress& p) {
  return "chapter " + std::to_string(std::get<0>(p)) + "/" + std::to_string(std::get<1>(p)) +
         ", turn " + std::to_string(std::get<2>(p)) + ", visits " + std::to_string(std::get<3>(p));
}

// The rest of an open file, or nullopt when reading fails.
std::optional<std::string> ReadAll(int file) {
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file, buffer, sizeof buffer);
    if (got == 0) return text;
    if (got > 0)
      text.append(buffer, static_cast<size_t>(got));
    else if (errno != EINTR)
      return std::nullopt;
  }
}

// The versions of the save file as the game replaces them. The store writes a new file and
// renames it over the old one, never into it, and while the version read last is held open no
// other file can take its inode: the same inode at the path is the same text, so only a new file
// is read (reading the whole file every millisecond was most of the poll's work).
class SaveVersions {
 public:
  explicit SaveVersions(fs::path path) : path_(std::move(path)) {}
  ~SaveVersions() {
    if (held_ >= 0) ::close(held_);
  }
  SaveVersions(const SaveVersions&) = delete;
  SaveVersions& operator=(const SaveVersions&) = delete;

  // The text of the file at the path when it is another file than the one read last.
  std::optional<std::string> Replaced() {
    struct stat now {};
    if (::stat(path_.c_str(), &now) != 0) return std::nullopt;
    if (held_ >= 0 && now.st_ino == heldInode_ && now.st_dev == heldDevice_) return std::nullopt;
    const int file = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    struct stat opened {};
    auto text = ::fstat(file, &opened) == 0 ? ReadAll(file) : std::nullopt;
    if (!text) {
      ::close(file);
      return std::nullopt;
    }
    if (held_ >= 0) ::close(held_);
    held_ = file;
    heldInode_ = opened.st_ino;
    heldDevice_ = opened.st_dev;
    return text;
  }

 private:
  fs::path path_;
  int held_ = -1;
  ino_t heldInode_ = 0;
  dev_t heldDevice_ = 0;
};

pid_t Launch(const Settings& settings, const fs::path& data, bool awayOnWait, const fs::path& out) {
  std::vector<std::string> words = {settings.game, "--headless",  "--autoplay",      "--data-dir",
                                    data.string(), "--resources", settings.resources};
  if (awayOnWait) words.push_back("--away-on-wait");
  const pid_t child = ::fork();
  if (child != 0) return child;
  const int output = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int error = ::open((out.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (output >= 0) ::dup2(output, STDOUT_FILENO);
  if (error >= 0) ::dup2(error, STDERR_FILENO);
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

// Set by SIGINT, SIGTERM or SIGHUP: no cycle starts, the running games are killed.
std::atomic<bool> stopRequested{false};
void RequestStop(int) { stopRequested = true; }

int Wait(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The child's exit as Wait gives it, or -SIGKILL once a stop is requested.
int WaitUnlessStopped(pid_t child) {
  int status = 0;
  while (!stopRequested) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    if (done < 0 && errno != EINTR) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(child, SIGKILL);
  return Wait(child);
}

constexpr const char* kScratchPrefix = "parlowen-crash-";

// The scratch folders of earlier runs that were killed (their process is gone).
void RemoveLeftoversOfKilledRuns() {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kScratchPrefix, 0) != 0) continue;
    const std::string digits = name.substr(std::char_traits<char>::length(kScratchPrefix));
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t owner = static_cast<pid_t>(std::strtol(digits.c_str(), nullptr, 10));
    if (::kill(owner, 0) < 0 && errno == ESRCH) fs::remove_all(entry.path(), error);
  }
}

std::string LastEndReason(const fs::path& out) {
  std::string reason;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.value("event", "") == "end") reason = event.value("reason", "");
  }
  return reason;
}

struct CycleResult {
  bool passed = true;
  std::string failure;
  double killedAfter = 0;
  int versionsSeen = 0;
  bool killedBeforeFirstSave = false;
  bool exitedBeforeKill = false;
};

CycleResult RunCycle(const Settings& settings, const fs::path& data, double killAfterSeconds) {
  CycleResult result;
  result.killedAfter = killAfterSeconds;
  fs::remove_all(data);
  fs::create_directories(data);
  const fs::path save = data / "save.json";
  auto fail = [&result](std::string why) {
    if (result.passed) result.failure = std::move(why);
    result.passed = false;
  };

  const pid_t game = Launch(settings, data, true, data / "killed.jsonl");
  const auto deadline = Clock::now() + std::chrono::duration<double>(killAfterSeconds);
  std::string lastText, lastObject;
  int status = 0;
  bool exited = false;
  SaveVersions versions(save);
  while (Clock::now() < deadline && !stopRequested) {
    if (::waitpid(game, &status, WNOHANG) == game) {
      exited = true;
      break;
    }
    // Every rename of the store is atomic: whatever is read here is a completed write.
    if (auto text = versions.Replaced(); text && *text != lastText) {
      lastText = *text;
      if (IsObject(*text)) {
        lastObject = *text;
        ++result.versionsSeen;
      } else {
        fail("a save.json seen while the game ran is not a JSON object");
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!exited) {
    ::kill(game, SIGKILL);
    Wait(game);
  }
  result.exitedBeforeKill = exited;
  if (stopRequested) return result;

  // The progress and mode of the last version seen before the kill: what the file may not fall
  // behind.
  Progress seen{-2, -2, -2, -2};
  long seenMode = -1;
  if (const auto json = result.versionsSeen > 0 ? ParseObject(lastObject) : std::nullopt) {
    seen = ProgressOf(*json);
    seenMode = NumberOr(*json, "CSM", -1);
  }

  // The poll can miss a version the game replaced within a millisecond, the last one in ending
  // mode above all; the backup (the document before the last) and the killed run's own end
  // reason still tell that the ending was reached. The end reason counts even when the kill came
  // before the exit: the game says it once the ending is over and it has left as closing the
  // window does, so only the program's shutdown was cut short.
  long backupMode = -1;
  const auto backup = ReadText(data / "save.json.bak");
  if (backup) {
    if (const auto json = ParseObject(*backup))
      backupMode = NumberOr(*json, "CSM", -1);
    else
      fail("save.json.bak after the kill is not a JSON object");
  }
  const bool endingReached = LastEndReason(data / "killed.jsonl") == "ending";

  const auto text = ReadText(save);
  if (!text) {
    result.killedBeforeFirstSave = true;
    if (result.versionsSeen > 0) fail("save.json disappeared after the kill");
  } else if (const auto json = ParseObject(*text)) {
    const Progress kept = ProgressOf(*json);
    constexpr long EndingMode = 6;
    const bool endingCompleted =
        (seenMode == EndingMode || backupMode == EndingMode || endingReached) &&
        std::get<2>(kept) == -1;
    if (kept < seen && !endingCompleted)
      fail("progress lost: the save holds " + Describe(kept) + ", a save before the kill held " +
           Describe(seen));
  } else {
    fail("save.json after the kill is not a JSON object");
  }

  const int code = WaitUnlessStopped(Launch(settings, data, true, data / "resumed.jsonl"));
  if (stopRequested) return result;
  const std::string reason = LastEndReason(data / "resumed.jsonl");
  if (code != 0 || reason != "ending")
    fail("the resume ended with exit code " + std::to_string(code) + " and reason \"" + reason +
         "\"");
  if (const auto log = ReadText(data / "logs" / "parlowen.log");
      log && log->find("damaged") != std::string::npos)
    fail("the log reports a damaged file");
  return result;
}

std::optional<Settings> ParseArguments(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--game")
      settings.game = value;
    else if (name == "--resources")
      settings.resources = value;
    else if (name == "--cycles")
      settings.cycles = std::atoi(value.c_str());
    else if (name == "--seed")
      settings.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    else if (name == "--jobs")
      settings.jobs = std::max(1, std::atoi(value.c_str()));
    else if (name == "--keep")
      settings.keep = value;
    else
      return std::nullopt;
  }
  if (settings.game.empty() || settings.resources.empty() || settings.cycles < 1)
    return std::nullopt;
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = ParseArguments(argc, argv);
  if (!parsed) {
    std::cerr << "usage: crash_injection --game PATH --resources DIR [--cycles N] [--seed S] "
                 "[--jobs J] [--keep DIR]\n";
    return 2;
  }
  const Settings settings = *parsed;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    ::sigaction(signal, &action, nullptr);
  }
  if (settings.keep.empty()) RemoveLeftoversOfKilledRuns();
  const fs::path root = settings.keep.empty() ? fs::temp_directory_path() /
                                                    (kScratchPrefix + std::to_string(::getpid()))
                                              : settings.keep;
  auto removeScratch = [&] {
    if (settings.keep.empty()) fs::remove_all(root);
  };

  // How long a whole campaign takes here sets the range of the kill moments.
  const auto started = Clock::now();
  const fs::path measure = root / "whole";
  fs::remove_all(measure);
  fs::create_directories(measure);
  const int wholeCode = WaitUnlessStopped(Launch(settings, measure, true, measure / "whole.jsonl"));
  const double whole = std::chrono::duration<double>(Clock::now() - started).count();
  if (wholeCode != 0 || LastEndReason(measure / "whole.jsonl") != "ending") {
    removeScratch();
    if (stopRequested) return 130;
    std::cerr << "crash_injection: the campaign does not play to its ending without a kill (exit "
              << wholeCode << ")\n";
    return 1;
  }

  // One moment at random within each of `cycles` equal slices of the campaign (and a little
  // past its end): a few dozen cycles reach every part of it, where as many moments drawn from
  // the whole range leave gaps of several slices.
  std::mt19937 random(settings.seed);
  std::uniform_real_distribution<double> withinSlice(0.0, 1.0);
  std::vector<double> moments(static_cast<size_t>(settings.cycles));
  const double slice = whole * 1.1 / static_cast<double>(moments.size());
  for (size_t i = 0; i < moments.size(); ++i)
    moments[i] = (static_cast<double>(i) + withinSlice(random)) * slice;

  std::vector<CycleResult> results(moments.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int j = 0; j < settings.jobs; ++j) {
    workers.emplace_back([&] {
      for (size_t i; !stopRequested && (i = next++) < moments.size();)
        results[i] = RunCycle(settings, root / ("cycle-" + std::to_string(i)), moments[i]);
    });
  }
  for (auto& worker : workers) worker.join();
  if (stopRequested) {
    removeScratch();
    std::cerr << "crash_injection: stopped\n";
    return 130;
  }

  int failed = 0, beforeFirstSave = 0, afterExit = 0, versions = 0;
  for (size_t i = 0; i < results.size(); ++i) {
    const CycleResult& r = results[i];
    versions += r.versionsSeen;
    beforeFirstSave += r.killedBeforeFirstSave;
    afterExit += r.exitedBeforeKill;
    if (!r.passed) {
      ++failed;
      std::cout << "cycle " << i << " (kill after " << r.killedAfter << " s): " << r.failure
                << "\n";
    }
  }
  std::cout << "crash_injection: " << results.size() << " cycles, seed " << settings.seed
            << ", campaign " << whole << " s; " << failed << " failed; " << versions
            << " save versions seen; " << beforeFirstSave << " killed before the first save, "
            << afterExit << " ended before the kill\n";
  if (failed > 0 && settings.keep.empty())
    std::cout << "crash_injection: run again with --keep DIR to keep each cycle's folder\n";
  removeScratch();
  return failed == 0 ? 0 : 1;
}
