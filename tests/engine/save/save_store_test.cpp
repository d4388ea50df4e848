/*
 * Exercises the key-value save store against real folders, mostly by saving in one store, closing
 * it and loading through a second, so that the values compared come from disk and not from memory.
 * Tests plant files, links or permissions before a store opens, because it reads and judges
 * save.json while being constructed. What lands next to save.json is checked as well: the backup,
 * the damaged copies set aside and temporary files. Where errors are counted, the point is that a
 * lasting failure is reported once and not at every save.
 */
#include "engine/save/save_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "engine/files/atomic_file.hpp"
#include "engine/log/capture_sink.hpp"
#include "tests/engine/support/temp_folder.hpp"

namespace engine {
namespace {

enum class Mode { None, InPerson, Messenger };

struct Slot {
  std::string tag;
  int index = 0;
  float scale = 1.0f;
  std::vector<std::string> faces;
  bool operator==(const Slot&) const = default;
};
// The generated from_json demands every field and throws when one is missing or has the wrong
// type.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Slot, tag, index, scale, faces)

using Folder = engine::testing::TempFolder;

// Lists the entries whose name begins with prefix, in no fixed order; rfind from position 0 can
// only match at the start. The folder must exist, or the iterator throws.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(SaveStoreTest, EveryValueKindSurvivesAReopen) {
  Folder folder;
  const Slot slot{"left", 2, 0.75f, {"smile", "frown"}};
  const std::map<std::string, Slot> chats{{"a", slot}, {"b", Slot{"right", 1, 2.0f, {}}}};
  {
    SaveStore store(folder.Path());
    store.Save("record", slot);
    store.Save("list", std::vector<Slot>{slot, slot});
    store.Save("map", chats);
    store.Save("string", std::string("привет"));
    store.Save("int", 42);
    store.Save("float", 0.25f);
    // Binary fractions such as .125 and 0.25 are held exactly, so plain equality works after the
    // trip through text; this value also has more digits than a float can keep.
    store.Save("double", 63'902'822'400.125);
    store.Save("bool", false);
    store.Save("enum", Mode::Messenger);
  }
  SaveStore store(folder.Path());
  EXPECT_EQ(store.Load("record", Slot{}), slot);
  EXPECT_EQ(store.Load("list", std::vector<Slot>{}), (std::vector<Slot>{slot, slot}));
  EXPECT_EQ(store.Load("map", std::map<std::string, Slot>{}), chats);
  EXPECT_EQ(store.Load("string", ""), "привет");
  EXPECT_EQ(store.Load("int", 0), 42);
  EXPECT_EQ(store.Load("float", 0.0f), 0.25f);
  EXPECT_EQ(store.Load("double", 0.0), 63'902'822'400.125);
  // The default is the opposite of the stored value, so a lost key would show.
  EXPECT_EQ(store.Load("bool", true), false);
  EXPECT_EQ(store.Load("enum", Mode::None), Mode::Messenger);
  EXPECT_EQ(store.Load("absent", 7), 7);
  EXPECT_TRUE(store.Exists("int"));
  EXPECT_FALSE(store.Exists("Int"));
}

TEST(SaveStoreTest, DeleteAndOverwrite) {
  Folder folder;
  {
    SaveStore store(folder.Path());
    store.Save("key", 1);
    store.Save("key", 2);
    store.Save("gone", true);
    store.Delete("gone");
    store.Delete("never there");
  }
  SaveStore store(folder.Path());
  EXPECT_EQ(store.Load("key", 0), 2);
  EXPECT_FALSE(store.Exists("gone"));
}

TEST(SaveStoreTest, FileIsPrivateAndTheBackupHoldsThePreviousDocument) {
  Folder folder;
  SaveStore store(folder.Path());
  store.Save("value", 1);
  // Writing 2 moves the document with 1 to the backup, which thus stays one write behind the file.
  store.Save("value", 2);
  struct stat info {};
  ASSERT_EQ(::stat(store.FilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const auto backup = ReadWholeFile(folder / "save.json.bak");
  ASSERT_TRUE(backup);
  EXPECT_EQ(nlohmann::json::parse(*backup)["value"], 1);
  EXPECT_TRUE(FilesStartingWith(folder.Path(), "save.json.tmp").empty());
}

TEST(SaveStoreTest, BatchWritesTheFileOnce) {
  Folder folder;
  SaveStore store(folder.Path());
  const size_t before = store.WriteCount();
  {
    SaveStore::Batch batch(store);
    for (int i = 0; i < 20; ++i) store.Save("key" + std::to_string(i), i);
    {
      // Closing an inner batch writes nothing; 20 saves and one delete reach the file as a single
      // write when the outer batch closes.
      SaveStore::Batch nested(store);
      store.Delete("key3");
    }
    EXPECT_EQ(store.WriteCount(), before);
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));
  }
  EXPECT_EQ(store.WriteCount(), before + 1);
  EXPECT_EQ(SaveStore(folder.Path()).Load("key19", 0), 19);
}

TEST(SaveStoreTest, DamagedFileIsMovedAsideAndTheLastGoodCopyIsUsed) {
  std::mt19937 random(7);
  std::string noise(512, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  struct Case {
    const char* name;
    std::string contents;
  };
  const std::vector<Case> cases = {
      {"truncated", R"({"value": 2, "other": [1, 2)"},
      {"random bytes", noise},
      {"not an object", "[1, 2, 3]"},
      {"empty", ""},
      {"deeper than any save", std::string(600, '[') + std::string(600, ']')},
  };
  for (const Case& c : cases) {
    for (bool withBackup : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (withBackup ? " with backup" : " without backup"));
      Folder folder;
      if (withBackup) WriteText(folder / "save.json.bak", R"({"value": 1})");
      WriteText(folder / "save.json", c.contents);
      ScopedLogCapture log;
      SaveStore store(folder.Path());
      EXPECT_EQ(log->Count(LogLevel::Error), 1u);
      EXPECT_TRUE(log->Contains(LogLevel::Error, "damaged"));
      // The truncated text holds 2, but nothing is salvaged from a partly read document: the
      // backup gives 1, or else the default applies.
      EXPECT_EQ(store.Load("value", 0), withBackup ? 1 : 0);
      const auto aside = FilesStartingWith(folder.Path(), "save.json.damaged-");
      ASSERT_EQ(aside.size(), 1u);
      // A failed read gives "-", so it cannot pass for success in the case whose contents are
      // empty.
      EXPECT_EQ(ReadWholeFile(aside[0]).ValueOr("-"), c.contents);
      // The game goes on: the next save works and survives a reopen.
      store.Save("after", true);
      EXPECT_TRUE(SaveStore(folder.Path()).Load("after", false));
      EXPECT_EQ(SaveStore(folder.Path()).Load("value", 0), withBackup ? 1 : 0);
    }
  }
}

TEST(SaveStoreTest, WrongTypeGivesTheDefaultAndOneErrorLine) {
  SaveStore store;
  store.Save("text", std::string("abc"));
  store.Save("record", Slot{"x", 1, 1.0f, {}});
  // The tag is a number and the other fields are missing; the load must then return the whole
  // default, not a half-filled record.
  store.SaveJson("broken record", nlohmann::json{{"tag", 5}});
  ScopedLogCapture log;
  EXPECT_EQ(store.Load("text", 5), 5);
  EXPECT_EQ(store.Load("record", false), false);
  EXPECT_EQ(store.Load("broken record", Slot{"default", 0, 1.0f, {}}).tag, "default");
  EXPECT_EQ(log->Count(LogLevel::Error), 3u);
  EXPECT_TRUE(log->Contains("\"text\""));
}

TEST(SaveStoreTest, MissingDataDirectoryIsCreated) {
  Folder folder;
  const auto nested = folder / "a" / "b";
  {
    SaveStore store(nested);
    store.Save("value", 3);
  }
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  struct stat info {};
  ASSERT_EQ(::stat(nested.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(SaveStore(nested).Load("value", 0), 3);
}

// Expects saving into the given directory to fail. Capturing starts before the store is built, so
// an error from the constructor counts too; five saves and a delete must add up to one line, while
// the last value, 4, stays readable and the store stays dirty.
void ExpectWorksInMemoryWithOneError(const std::filesystem::path& directory) {
  ScopedLogCapture log;
  SaveStore store(directory);
  for (int i = 0; i < 5; ++i) store.Save("value", i);
  store.Delete("nothing");
  EXPECT_EQ(store.Load("value", -1), 4);
  EXPECT_TRUE(store.IsDirty());
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
}

TEST(SaveStoreTest, UnwritableFolderKeepsValuesInMemory) {
  Folder folder;
  WriteText(folder / "file", "a regular file");
  // A path through a regular file cannot become a folder for any user, so this test needs no
  // superuser skip.
  ExpectWorksInMemoryWithOneError(folder / "file" / "parlowen");
}

TEST(SaveStoreTest, ReadOnlyFolderKeepsValuesInMemoryAndRetries) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  Folder folder;
  const auto directory = folder / "data";
  std::filesystem::create_directories(directory);
  // Without the write bit the folder can be listed and searched, but no file can be created in it.
  std::filesystem::permissions(
      directory, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ExpectWorksInMemoryWithOneError(directory);
  SaveStore store(directory);
  store.Save("value", 9);
  std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
  // The value 9 is still held in memory from the failed save, so Flush alone writes it once the
  // folder allows it.
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(SaveStore(directory).Load("value", 0), 9);
}

TEST(SaveStoreTest, AFileLargerThanAnySaveCountsAsDamaged) {
  Folder folder;
  WriteText(folder / "save.json.bak", R"({"value": 1})");
  {
    std::ofstream big(folder / "save.json", std::ios::binary);
    // Seeking to the limit and writing one byte makes the file MaxDocumentBytes + 1 long, the
    // smallest size over it, without writing the gap.
    big.seekp(static_cast<std::streamoff>(SaveStore::MaxDocumentBytes));
    big.put('}');
  }
  ScopedLogCapture log;
  SaveStore store(folder.Path());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "larger than"));
  EXPECT_EQ(store.Load("value", 0), 1);
}

// A batch committed in the background is on disk once the store is flushed or closed, and a
// write made meanwhile is never overtaken by an older one.
TEST(SaveStoreTest, BackgroundWritesReachTheDiskInOrder) {
  Folder folder;
  {
    SaveStore store(folder.Path());
    for (int i = 1; i <= 50; ++i) {
      SaveStore::Batch batch(store, SaveStore::Write::Background);
      store.Save("step", i);
      store.Save("half", i / 2);
    }
    EXPECT_FALSE(store.IsDirty());
    store.Save("step", 51);  // written now, after whatever the writer still had
    // A separate store reads the file here, so 51 must already be on disk when Save returns; an
    // older background document landing late would show a step of 50 or less.
    EXPECT_EQ(SaveStore(folder.Path()).Load("step", 0), 51);
    {
      // Left to the store's destructor, which has to see this write through before the folder is
      // reopened.
      SaveStore::Batch batch(store, SaveStore::Write::Background);
      store.Save("step", 52);
    }
  }
  EXPECT_EQ(SaveStore(folder.Path()).Load("step", 0), 52);
  const auto backup =
      nlohmann::json::parse(ReadWholeFile(folder / "save.json.bak").ValueOr("null"));
  // Step 52 replaced the file holding 51, and that older document became the backup.
  EXPECT_EQ(backup["step"], 51);
}

// Whatever stands in place of save.json that is not a regular file of the game stays as it
// is: one line says so, and the game runs without saving rather than starting over on top.
TEST(SaveStoreTest, AForeignThingInPlaceOfTheSaveIsLeftAloneAndNothingIsSaved) {
  struct Case {
    const char* name;
    std::function<void(const Folder&)> plant;
  };
  // Opening a FIFO to read normally blocks until a writer comes, /dev/zero has no end, and a
  // dangling link looks absent to a check that follows links. So the kind of the entry matters
  // before its contents do.
  const std::vector<Case> cases = {
      {"FIFO", [](const Folder& f) { ASSERT_EQ(::mkfifo((f / "save.json").c_str(), 0600), 0); }},
      {"link to /dev/zero",
       [](const Folder& f) { std::filesystem::create_symlink("/dev/zero", f / "save.json"); }},
      {"dangling link",
       [](const Folder& f) { std::filesystem::create_symlink(f / "gone", f / "save.json"); }},
      {"link loop",
       [](const Folder& f) { std::filesystem::create_symlink(f / "save.json", f / "save.json"); }},
      {"folder", [](const Folder& f) { std::filesystem::create_directory(f / "save.json"); }},
      {"link to a save elsewhere",
       [](const Folder& f) {
         WriteText(f / "elsewhere.json", R"({"value": 5})");
         std::filesystem::create_symlink(f / "elsewhere.json", f / "save.json");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    c.plant(folder);
    // symlink_status looks at the link itself; following it would report the target or fail on the
    // loop.
    const auto before = std::filesystem::symlink_status(folder / "save.json").type();
    ScopedLogCapture log;
    SaveStore store(folder.Path());
    EXPECT_FALSE(store.IsSaving());
    store.Save("value", 7);
    store.Save("value", 8);
    EXPECT_EQ(store.Load("value", 0), 8);
    EXPECT_EQ(log->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Error, (folder / "save.json").string()));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "runs without saving"));
    EXPECT_EQ(std::filesystem::symlink_status(folder / "save.json").type(), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "save.json.bak"));
    if (std::filesystem::exists(folder / "elsewhere.json")) {
      EXPECT_EQ(ReadWholeFile(folder / "elsewhere.json").ValueOr(""), R"({"value": 5})");
    }
  }
}

TEST(SaveStoreTest, ADataFolderThatCannotBeSearchedIsReportedOnceAndNothingIsSaved) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  Folder folder;
  const auto directory = folder / "data";
  std::filesystem::create_directories(directory);
  WriteText(directory / "save.json", R"({"value": 5})");
  // With no search permission even the existence of save.json cannot be determined, so the store
  // must not take this for a first start.
  std::filesystem::permissions(directory, std::filesystem::perms::none);
  ScopedLogCapture log;
  {
    SaveStore store(directory);
    EXPECT_FALSE(store.IsSaving());
    store.Save("value", 7);
  }
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
  std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
  EXPECT_EQ(SaveStore(directory).Load("value", 0), 5);
}

TEST(SaveStoreTest, LeftoversOfAKilledWriteNeitherBlockNorStay) {
  Folder folder;
  // A folder occupies the plain temporary name, which would stop a writer relying on that fixed
  // name; the suffixed file stands for an interrupted write and has to be gone afterwards.
  std::filesystem::create_directory(folder / "save.json.tmp");
  WriteText(folder / "save.json.tmp-Ab12Cd", "{\"half");
  {
    SaveStore store(folder.Path());
    store.Save("value", 3);
  }
  EXPECT_EQ(SaveStore(folder.Path()).Load("value", 0), 3);
  EXPECT_FALSE(std::filesystem::exists(folder / "save.json.tmp-Ab12Cd"));
}

struct Counted {
  int chapter = 0;
  float seconds = 0;
};
// Found by the JSON library through argument-dependent lookup when a Counted is loaded. The
// chapter is limited to 0 to 99 and the seconds only by what a float holds; one bad field rejects
// the whole record, so record2 yields chapter 5 from the default although its own chapter, 1, is
// valid.
void from_json(const nlohmann::json& json, Counted& value) {
  value.chapter = CheckedNumberAt<int>(json, "chapter", 0, 99);
  value.seconds = CheckedNumberAt<float>(json, "seconds");
}

// A number that does not fit its type or its meaning is a damaged key: the line names the key
// and the value, and the default is used. None of these may reach a conversion that is
// undefined behaviour (the sanitizer build aborts on one).
TEST(SaveStoreTest, NumbersOutsideTheirRangeGiveTheDefaultWithTheKeyAndValueLogged) {
  SaveStore store;
  store.SaveJson("huge", nlohmann::json::parse("1e300"));
  store.SaveJson("negative", -7);
  store.SaveJson("big unsigned", nlohmann::json::parse("18446744073709551615"));
  store.SaveJson("fraction", 2.5);
  store.SaveJson("record", nlohmann::json::parse(R"({"chapter": 1e300, "seconds": 1})"));
  store.SaveJson("record2", nlohmann::json::parse(R"({"chapter": 1, "seconds": 1e300})"));
  store.SaveJson("record3", nlohmann::json::parse(R"({"chapter": -1, "seconds": 1})"));
  store.SaveJson("good record", nlohmann::json::parse(R"({"chapter": 3, "seconds": 2.5})"));
  store.SaveJson("list", nlohmann::json::parse("[1, 1e300]"));
  store.SaveJson("table", nlohmann::json::parse(R"({"a": 1, "b": -1e300})"));
  ScopedLogCapture log;
  // 1e300 is beyond int, float (about 3.4e38) and a 64-bit integer (about 9.2e18) but fits a
  // double, so of these four loads only the double one succeeds.
  EXPECT_EQ(store.Load<int>("huge", 4), 4);
  EXPECT_EQ(store.Load<float>("huge", 4.0f), 4.0f);
  EXPECT_EQ(store.Load<std::int64_t>("huge", 4), 4);
  EXPECT_EQ(store.Load<double>("huge", 4.0), 1e300);
  EXPECT_EQ(store.Load<unsigned>("negative", 4u), 4u);
  EXPECT_EQ(store.Load<int>("big unsigned", 4), 4);
  EXPECT_EQ(store.Load<int>("fraction", 4), 2);  // a fraction of an index is read as JSON reads it
  EXPECT_EQ(store.Load<int>("negative", 4), -7);
  EXPECT_EQ(store.LoadInRange<int>("negative", 0, 0, 3), 0);
  EXPECT_EQ(store.LoadInRange<int>("fraction", 0, 0, 3), 2);
  EXPECT_EQ(store.Load("record", Counted{5, 0}).chapter, 5);
  EXPECT_EQ(store.Load("record2", Counted{5, 0}).chapter, 5);
  EXPECT_EQ(store.Load("record3", Counted{5, 0}).chapter, 5);
  EXPECT_EQ(store.Load("good record", Counted{5, 0}).seconds, 2.5f);
  // One unfit element rejects the whole list, giving {4} and not {1}.
  EXPECT_EQ(store.Load<std::vector<int>>("list", {4}), std::vector<int>{4});
  EXPECT_EQ(store.Load<std::vector<double>>("list", {}), (std::vector<double>{1, 1e300}));
  const std::map<std::string, int> noTable;
  EXPECT_EQ((store.Load<std::map<std::string, int>>("table", noTable)), noTable);
  // Eleven refusals: three for huge, two for negative, one for big unsigned, three for the
  // records, and one each for list and table.
  EXPECT_EQ(log->Count(LogLevel::Error), 11u);
  EXPECT_TRUE(log->Contains("key \"huge\" holds 1e+300"));
  EXPECT_TRUE(
      log->Contains("key \"negative\" holds -7, not a number from 0 to 3; the default 0 is used"));
  EXPECT_TRUE(log->Contains("\"record3\""));
}

// The backup is the last document that passed the game's check, so a recovery from it never
// lands in a state the game cannot go on from.
TEST(SaveStoreTest, TheBackupIsTheLastDocumentThatPassedTheCheck) {
  Folder folder;
  {
    SaveStore store(folder.Path());
    store.SetDocumentCheck([](const nlohmann::json& document) -> Status {
      if (document.value("mode", 0) == 2 && !document.contains("timer"))
        return Fail("waits without a timer");
      return {};
    });
    store.Save("mode", 1);
    store.Save("step", 1);  // backup: mode 1
    store.Save("mode", 2);  // backup: mode 1, step 1; the file now fails the check
    store.Save("step", 2);  // the failing file is not kept as the backup
    store.Save("step", 3);
    // An unreadable backup becomes JSON null, so the comparison fails instead of the parser
    // throwing.
    const auto backup =
        nlohmann::json::parse(ReadWholeFile(folder / "save.json.bak").ValueOr("null"));
    EXPECT_EQ(backup, (nlohmann::json{{"mode", 1}, {"step", 1}}));
    store.Save("timer", 10);  // passes again
    // The save above wrote a passing file but replaced a failing one, so the backup gets the timer
    // only now, when that passing file is replaced in turn.
    store.Save("step", 4);
    EXPECT_EQ(
        nlohmann::json::parse(ReadWholeFile(folder / "save.json.bak").ValueOr("null"))["timer"],
        10);
  }
  // A reopened store judges the file it finds.
  SaveStore reopened(folder.Path());
  reopened.SaveJson("mode", 2);
  // No check is set yet, so the document replaced here, with step 4 and the timer, becomes the
  // backup.
  reopened.Delete("timer");
  reopened.SetDocumentCheck([](const nlohmann::json& document) -> Status {
    return document.contains("timer") ? Status{} : Fail("no timer");
  });
  reopened.Save("step", 5);
  EXPECT_EQ(nlohmann::json::parse(ReadWholeFile(folder / "save.json.bak").ValueOr("null"))["step"],
            4);
}

}  // namespace
}  // namespace engine
