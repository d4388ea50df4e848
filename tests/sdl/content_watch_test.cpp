// The content watch of --watch with a watcher and a build the test plays: a save of a content
// file builds once, a build that succeeds reloads, one that fails reports its first error, and a
// save during a build builds again instead of reloading the stale result.
#include "app/parlowen/content_watch.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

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
  EXPECT_EQ(ContentWatch::FirstProblem("a\nb: error: c\nd: error: e\n"), "b: error: c");
  EXPECT_EQ(ContentWatch::FirstProblem("a\nlast words\n\n"), "last words");
  EXPECT_EQ(ContentWatch::FirstProblem(""), "the content build failed");
}

}  // namespace
}  // namespace parlowen
