/*
 * Checks that the one process-wide file write listener hears of successful writes, in order, and
 * of nothing that failed. A scope object collects the paths while each test writes directly or
 * through a save store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/files/atomic_file.hpp"
#include "engine/save/save_store.hpp"
#include "tests/engine/support/temp_folder.hpp"

namespace engine {
namespace {

// Collects what the listener is told while it lives; the listener is removed afterwards.
class HeardWrites {
 public:
  HeardWrites() {
    // The listener holds a pointer to this object, so the object must stay where it is until its
    // destructor puts an empty listener in place.
    SetFileWriteListener([this](const std::filesystem::path& path) { paths.push_back(path); });
  }
  ~HeardWrites() { SetFileWriteListener({}); }
  std::vector<std::filesystem::path> paths;
};

TEST(FileWriteListener, HearsEachWrittenAndAppendedFileOnceItIsThere) {
  engine::testing::TempFolder folder;
  HeardWrites heard;
  ASSERT_TRUE(WriteFileAtomically(folder / "a.json", "{}").Ok());
  ASSERT_TRUE(AppendPrivateLine(folder / "events.jsonl", "{\"x\":1}").Ok());
  ASSERT_EQ(heard.paths,
            (std::vector<std::filesystem::path>{folder / "a.json", folder / "events.jsonl"}));
  EXPECT_EQ(ReadWholeFile(folder / "a.json").ValueOr(""), "{}");
}

TEST(FileWriteListener, HearsNothingOfAWriteThatFailed) {
  engine::testing::TempFolder folder;
  HeardWrites heard;
  // The parent folder does not exist, and neither call creates it.
  EXPECT_FALSE(WriteFileAtomically(folder / "missing" / "a.json", "{}").Ok());
  EXPECT_FALSE(AppendPrivateLine(folder / "missing" / "events.jsonl", "line").Ok());
  EXPECT_TRUE(heard.paths.empty());
}

TEST(FileWriteListener, HearsTheSaveStoreWriteOncePerBatch) {
  engine::testing::TempFolder folder;
  SaveStore store(folder.Path());
  // Made after the store, so files written while the store opens are not counted.
  HeardWrites heard;
  {
    SaveStore::Batch batch(store);
    store.Save("first", 1);
    store.Save("second", 2);
  }
  store.Save("third", 3);
  // The store may write other files as well; only save.json counts. The two saves in the batch
  // make one write when it ends, and the third save makes another.
  std::erase_if(heard.paths,
                [](const std::filesystem::path& path) { return path.filename() != "save.json"; });
  EXPECT_EQ(heard.paths.size(), 2u);
}

}  // namespace
}  // namespace engine
