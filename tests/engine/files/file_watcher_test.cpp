// Both watchers on a real folder: a file written in place, one saved by rename as editors do, one
// in a subfolder made after the watcher, and nothing reported twice or when nothing changed.
#include "engine/files/file_watcher.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>

namespace engine {
namespace {

namespace fs = std::filesystem;

// One watcher to run the same test with. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct WatcherCase {
  const char* name;
  std::function<std::unique_ptr<FileWatcher>(const fs::path&)> make;
};

class FileWatchers : public ::testing::TestWithParam<WatcherCase> {
 protected:
  void SetUp() override {
    // The random number keeps test runs at the same time out of each other's folder.
    folder = fs::temp_directory_path() /
             ("parlowen-watch-test-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder / "chapters");
    // Written before any watcher is made, so it belongs to the starting state and must not be
    // reported.
    Write(folder / "chapters" / "chapter_01.ink", "Начало.\n");
  }
  void TearDown() override { fs::remove_all(folder); }

  // The unnamed stream closes before the function returns, so the change is complete when the
  // watcher is asked.
  static void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  // For steps where a watcher may report other paths too, such as the swap file or the new folder.
  static bool Holds(const std::vector<fs::path>& changes, const fs::path& file) {
    return std::find(changes.begin(), changes.end(), file) != changes.end();
  }

  fs::path folder;
};

TEST_P(FileWatchers, EveryWayOfSavingIsSeenOnce) {
  auto watcher = GetParam().make(folder);
  ASSERT_NE(watcher, nullptr);
  EXPECT_TRUE(watcher->TakeChanges().empty()) << "files there before are no change";

  const fs::path inPlace = folder / "chapters" / "chapter_01.ink";
  // The text grows, so the size differs even if both writes get the same time stamp.
  Write(inPlace, "Начало.\nИ продолжение.\n");
  auto changes = watcher->TakeChanges();
  EXPECT_EQ(changes, std::vector<fs::path>{inPlace});
  EXPECT_TRUE(watcher->TakeChanges().empty()) << "reported once";

  const fs::path renamed = folder / "names.txt";
  Write(folder / ".names.txt.swp", "mirela\tМирела\n");
  fs::rename(folder / ".names.txt.swp", renamed);
  // The final name is never written to; it appears only through the rename, and that has to count
  // as a change.
  EXPECT_TRUE(Holds(watcher->TakeChanges(), renamed));

  fs::create_directories(folder / "english");
  // The result is dropped on purpose: the call lets the watcher find the folder before a file is
  // written in it.
  watcher->TakeChanges();  // the new folder is watched from here on
  const fs::path nested = folder / "english" / "chapter_01.txt";
  Write(nested, "Start.\n");
  EXPECT_TRUE(Holds(watcher->TakeChanges(), nested));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, FileWatchers,
    ::testing::Values(WatcherCase{"polling",
                                  [](const fs::path& f) {
                                    return std::make_unique<PollingFileWatcher>(
                                        std::vector<fs::path>{f});
                                  }},
                      WatcherCase{"platform",
                                  [](const fs::path& f) { return MakeFileWatcher({f}); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
