// Runs the parlowen program itself, as a user would, and checks what it says and returns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace {

struct Outcome {
  int ExitCode = -1;
  std::string Output;  // standard output and standard error together
};

// Arguments are fixed strings from the tests, never outside input. `environment` goes before
// the program on the shell's command line (variables to set or, through env -u, to remove).
Outcome RunParlowen(
    const std::string& arguments,
    const std::string& environment = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy") {
  const std::string command = environment + " " + PARLOWEN_EXECUTABLE + " " + arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    outcome.Output.append(buffer.data(), read);
  const int status = pclose(pipe);
  outcome.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("parlowen-cli-" + std::to_string(getpid()) + "-" + name);
}

TEST(CommandLine, MistakesGetOneClearMessageAndExitCodeTwo) {
  struct Case {
    std::string Arguments;
    std::string Message;
  };
  const std::string script = TempPath("bad-script.txt").string();
  std::ofstream(script) << "frames 2\nfly away\n";
  const Case cases[] = {
      {"--no-such-option", "--no-such-option"},
      {"--resources /nonexistent/Resources --headless", "resources folder"},
      {"--choice-policy sometimes --headless", "--choice-policy"},
      {"--max-lines many", "--max-lines"},
      {"--language fr --headless", "--language"},
      {"--headless --script /nonexistent/steps.txt", "cannot read the script"},
      {"--headless --script " + script, "line 2: unknown step"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunParlowen(c.Arguments);
    EXPECT_EQ(outcome.ExitCode, 2) << c.Arguments << "\n" << outcome.Output;
    EXPECT_THAT(outcome.Output, testing::HasSubstr(c.Message)) << c.Arguments;
    EXPECT_THAT(outcome.Output, testing::Not(testing::HasSubstr("terminate called")))
        << c.Arguments;
  }
  std::filesystem::remove(script);
}

TEST(CommandLine, ADisplayThatCannotBeReachedIsAClearError) {
  // No driver named: a window is wanted on a display that is not there. (The time limit only
  // guards against a window opening somewhere unseen and waiting for a player. The system's
  // session-bus library keeps a buffer to the end once the video code has touched it, which a
  // sanitizer build would report as a leak and turn into exit code 1.)
  const Outcome run = RunParlowen("--gallery",
                                  "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:987 "
                                  "ASAN_OPTIONS=detect_leaks=0 timeout 60");
  EXPECT_EQ(run.ExitCode, 2) << run.Output;
  EXPECT_THAT(run.Output, testing::HasSubstr("cannot open a window"));
  EXPECT_THAT(run.Output, testing::HasSubstr("--headless"));
}

TEST(CommandLine, HelpAndVersionSucceed) {
  const Outcome help = RunParlowen("--help");
  EXPECT_EQ(help.ExitCode, 0);
  for (const char* option : {"--data-dir", "--resources", "--headless", "--script", "--screenshot",
                             "--autoplay", "--choice-policy", "--max-lines", "--quit-after-lines",
                             "--away-on-wait", "--gallery", "--language"}) {
    EXPECT_THAT(help.Output, testing::HasSubstr(option));
  }
  const Outcome version = RunParlowen("--version");
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_THAT(version.Output, testing::StartsWith("parlowen "));
}

}  // namespace

namespace {

TEST(CommandLine, AScriptTapsTakesScreenshotsAndEndsTheTranscript) {
  const std::string script = TempPath("steps.txt").string();
  const std::string picture = TempPath("shot.png").string();
  const std::string data = TempPath("data").string();
  std::ofstream(script) << "frames 2\ntap PressButton\nseconds 0.5\naway 3600\nscreenshot "
                        << picture << "\nquit\n";
  const Outcome run =
      RunParlowen("--headless --gallery --data-dir " + data + " --script " + script);
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_TRUE(std::filesystem::is_regular_file(picture));
  EXPECT_THAT(run.Output, testing::HasSubstr("{\"event\":\"end\",\"reason\":\"quit\"}"));

  // A node that is not there stops the script with its line.
  std::ofstream(script) << "frames 1\ntap NoSuchButton\n";
  const Outcome missing =
      RunParlowen("--headless --gallery --data-dir " + data + " --script " + script);
  EXPECT_EQ(missing.ExitCode, 2);
  EXPECT_THAT(missing.Output,
              testing::HasSubstr("line 2: there is no node named \"NoSuchButton\""));
  std::filesystem::remove(script);
  std::filesystem::remove(picture);
  std::filesystem::remove_all(data);
}

std::string FileText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height from a PNG's header (big-endian, after the signature and the chunk's head).
std::pair<int, int> PngSize(const std::string& png) {
  if (png.size() < 24) return {0, 0};
  const auto word = [&](size_t at) {
    int value = 0;
    for (size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(png[at + i]);
    return value;
  };
  return {word(16), word(20)};
}

TEST(CommandLine, AScriptSwipesAListAndDrawsTheScreenAtAWindowsSize) {
  const std::string script = TempPath("swipe.txt").string();
  const std::string data = TempPath("swipe-data").string();
  const std::string before = TempPath("before.png").string(),
                    after = TempPath("after.png").string(), small = TempPath("small.png").string();
  std::ofstream(script) << "frames 2\nscreenshot " << before << "\ndrag 340 1800 340 1400\n"
                        << "seconds 1\nscreenshot " << after << "\nscreenshot " << small
                        << " 540x960\nquit\n";
  const Outcome run =
      RunParlowen("--headless --gallery --data-dir " + data + " --script " + script);
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  // The list moved under the swipe, so the frame after it differs.
  EXPECT_EQ(PngSize(FileText(before)), std::make_pair(1080, 1920));
  EXPECT_NE(FileText(before), FileText(after));
  EXPECT_EQ(PngSize(FileText(small)), std::make_pair(540, 960));
  for (const std::string& file : {script, before, after, small}) std::filesystem::remove(file);
  std::filesystem::remove_all(data);
}

TEST(CommandLine, WithoutADisplayItPlaysHeadlessAndSaysSo) {
  const std::string data = TempPath("no-display-data").string();
  const std::string resources = TempPath("no-display-resources").string();
  std::filesystem::create_directories(resources);
  const Outcome run =
      RunParlowen("--resources " + resources + " --data-dir " + data,
                  "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY timeout 120");
  EXPECT_THAT(run.Output, testing::HasSubstr("no display found: playing headless with --autoplay"));
  // Nothing to play in an empty resources folder: it says so and stops.
  EXPECT_EQ(run.ExitCode, 2) << run.Output;
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(resources);
}

// Without chapters (no Chapters folder, or one without presets) there is nothing to play:
// a clear line and exit code 2 instead of a placeholder scene; the gallery still opens.
TEST(CommandLine, WithoutChaptersItSaysSoAndStops) {
  const std::string data = TempPath("no-chapters-data").string();
  const std::string resources = TempPath("empty-resources").string();
  std::filesystem::create_directories(resources);
  for (const bool withFolder : {false, true}) {
    if (withFolder) std::filesystem::create_directories(resources + "/Chapters");
    const Outcome run =
        RunParlowen("--headless --autoplay --resources " + resources + " --data-dir " + data);
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    EXPECT_THAT(run.Output,
                testing::HasSubstr("there are no chapters in " + resources + "/Chapters"));
  }
  const Outcome gallery =
      RunParlowen("--headless --gallery --resources " + resources + " --data-dir " + data +
                  " --screenshot " + data + "/gallery.png");
  EXPECT_EQ(gallery.ExitCode, 0) << gallery.Output;
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(resources);
}

// A script that is a folder or cannot be read is a wrong input, not an empty script.
TEST(CommandLine, AScriptThatIsAFolderOrUnreadableIsRefused) {
  const std::string data = TempPath("script-folder-data").string();
  std::filesystem::create_directories(data);
  for (const std::string& script : {data, data + "/missing.txt"}) {
    const Outcome run =
        RunParlowen("--headless --gallery --data-dir " + data + " --script " + script);
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    EXPECT_THAT(run.Output, testing::HasSubstr("cannot read the script: "));
    EXPECT_THAT(run.Output, testing::HasSubstr(script));
  }
  std::filesystem::remove_all(data);
}

}  // namespace
