// The content watch of --watch with a watcher and a build the test plays: a save of a content
// file builds once, a build that succeeds reloads, one that fails reports its first error, and a
// save during a build builds again instead of reloading the stale result; then the game itself,
// headless, going on in the files a build rewrote.
#include "app/parlowen/content_watch.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/capture_sink.hpp"
#include "engine/log/log.hpp"
#include "tests/scenarios/game_world.hpp"

namespace parlowen {
namespace {

namespace fs = std::filesystem;

class SavedFiles : public engine::FileWatcher {
 public:
  std::vector<fs::path> next;
  std::vector<fs::path> TakeChanges() override { return std::exchange(next, {}); }
};

struct Watched {
  SavedFiles* files = nullptr;
  std::atomic<int> builds = 0;
  ContentWatch::BuildResult result;
  int reloads = 0;
  std::vector<std::string> problems;
  std::unique_ptr<ContentWatch> watch;

  Watched() {
    auto watcher = std::make_unique<SavedFiles>();
    files = watcher.get();
    watch = std::make_unique<ContentWatch>(
        std::move(watcher),
        [this] {
          ++builds;
          return result;
        },
        [this] { ++reloads; }, [this](const std::string& p) { problems.push_back(p); });
  }
  // A frame, and the frame after the build it started ends.
  void Frames() {
    watch->Poll();
    watch->WaitForBuild();
    watch->Poll();
  }
};

TEST(ContentWatch, ASaveBuildsAndTheResultReloadsOrIsReported) {
  Watched w;
  w.Frames();
  EXPECT_EQ(w.builds, 0) << "nothing saved";

  w.files->next = {"content/.chapter_01.ink.swp", "content/notes.md~"};
  w.Frames();
  EXPECT_EQ(w.builds, 0) << "an editor's own files";

  w.result = {true, ""};
  w.files->next = {"content/chapters/chapter_01.ink"};
  w.Frames();
  EXPECT_EQ(w.builds, 1);
  EXPECT_EQ(w.reloads, 1);
  EXPECT_TRUE(w.problems.empty());

  w.result = {false,
              "[1/3] Building the coded chapter scripts\n"
              "chapters/chapter_01.ink:12:5: error: no outfit smart for mirela\n"
              "ninja: build stopped: subcommand failed.\n"};
  w.files->next = {"content/chapters/chapter_01.ink", "content/names.txt"};
  w.Frames();
  EXPECT_EQ(w.builds, 2) << "two files of one save build once";
  EXPECT_EQ(w.reloads, 1);
  EXPECT_EQ(w.problems, std::vector<std::string>{
                            "chapters/chapter_01.ink:12:5: error: no outfit smart for mirela"});
}

TEST(ContentWatch, ASaveDuringABuildBuildsAgainBeforeAnyReload) {
  Watched w;
  w.result = {true, ""};
  w.files->next = {"content/chapters/chapter_02.ink"};
  w.watch->Poll();
  EXPECT_TRUE(w.watch->Building());
  w.files->next = {"content/english/chapter_02.txt"};
  w.watch->WaitForBuild();
  w.watch->Poll();  // the first build ends stale: another starts
  EXPECT_EQ(w.reloads, 0);
  EXPECT_TRUE(w.watch->Building());
  w.watch->WaitForBuild();
  w.watch->Poll();
  EXPECT_EQ(w.builds, 2);
  EXPECT_EQ(w.reloads, 1);
}

TEST(ContentWatch, TheProblemShownIsTheFirstErrorElseTheLastLine) {
  // What the build prints before the tool's own words: the step that failed and its command.
  const std::string failed =
      "[1/4] Checking chapter_03 (parlowen-lint)\nlint: 0 errors, 0 warnings\n"
      "[2/4] Compiling ink content/chapters/chapter_02.ink\n"
      "FAILED: content/compiled/chapter_02.json\n"
      "cd build/content && node inkjs-compiler.js chapter_02.ink -o chapter_02.json --error\n";
  const struct {
    std::string output;
    std::string shown;
  } cases[] = {
      {"a\nb: error: c\nd: error: e\n", "b: error: c"},
      {failed + "ERROR: 'chapter_02.ink' line 3: Expected end of line\nninja: build stopped.\n",
       "ERROR: 'chapter_02.ink' line 3: Expected end of line"},
      {failed + "content/chapters/chapter_02.ink:30: there is no command named \"SetBackgrund\"\n"
                "ninja: build stopped: subcommand failed.\n",
       "content/chapters/chapter_02.ink:30: there is no command named \"SetBackgrund\""},
      {"a\nlast words\n\n", "last words"},
      {"", "the content build failed"},
  };
  for (const auto& c : cases) EXPECT_EQ(ContentWatch::FirstProblem(c.output), c.shown) << c.output;
}

// Replaces `from` with `to` in a file of the resources, as a build writing it again would.
void Rewrite(const fs::path& file, const std::string& from, const std::string& to) {
  std::stringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  std::string content = text.str();
  const size_t at = content.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  content.replace(at, from.size(), to);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// The game as --watch plays it, on a copy of the scenario resources: the line on the screen comes
// from the rebuilt sheet once the build ends, and a failed build leaves the line and the files
// alone with its error in the log.
TEST(ContentWatch, TheChapterBeingPlayedGoesOnInTheRebuiltFiles) {
  const fs::path resources = game::testing::FreshDataDirectory("watch-resources");
  fs::remove_all(resources);
  fs::copy(game::scenarios::ScenarioResources(), resources, fs::copy_options::recursive);
  game::scenarios::GameWorld world(game::testing::FreshDataDirectory("watch-data"), resources);
  auto log = std::make_shared<engine::CaptureSink>();
  engine::Log::AddSink(log);
  world.ToMainMenu();
  ASSERT_TRUE(world.TapWhenReachable(world.scene.chaptersButton.Get()));
  ASSERT_TRUE(world.TapWhenReachable(world.scene.startChapterButton.Get()));
  const std::string first = "Вокзальные часы показывали без четверти пять.";
  const std::string edited = "Часы на вокзале опять стояли.";
  ASSERT_TRUE(world.driver->StepUntil([&] { return world.Line() == first; }, 120));
  ASSERT_TRUE(world.TapOnUntil([&] { return world.Line() != first; }));
  const std::string second = world.Line();

  auto watcher = std::make_unique<SavedFiles>();
  SavedFiles* files = watcher.get();
  ContentWatch::BuildResult result;
  std::function<void()> build;
  ContentWatch watch(
      std::move(watcher),
      [&] {
        if (build) build();
        return result;
      },
      [&] { ContentWatch::ReloadChapterBeingPlayed(resources); }, ContentWatch::ShowBuildProblem);
  const auto save = [&] {
    files->next = {"content/chapters/scene_01.ink"};
    watch.Poll();
    watch.WaitForBuild();
    watch.Poll();
  };

  result = {false, "chapters/scene_01.ink:6:1: error: there is no command \"SetInPersn\"\n"};
  save();
  world.driver->Step(10);
  EXPECT_EQ(world.Line(), second);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                            "Watch: the content build failed, the chapter goes on as it was: "
                            "chapters/scene_01.ink:6:1: error: there is no command"));

  const fs::path sheet = resources / "Translation" / "scene_01" / "scene_01_localization.txt";
  build = [&] { Rewrite(sheet, first, edited); };
  result = {true, ""};
  save();
  // The scenario chapter has no knots: it goes on from its beginning, in the new words.
  EXPECT_TRUE(world.driver->StepUntil([&] { return world.Line() == edited; }, 120)) << world.Line();
  EXPECT_TRUE(
      log->Contains(engine::LogLevel::Information, "Reload: scene_01 goes on at its beginning"));
  engine::Log::RemoveSink(log);
  fs::remove_all(resources);
}

}  // namespace
}  // namespace parlowen
