/*
 * Checks, on real files, that the game's files stay private to the user, are written whole and are
 * read only when they are regular files. Each test builds a temporary folder, puts something
 * awkward where the game expects its file, calls one of the helpers and then looks at the result,
 * the error text, the mode bits and what else lies in the folder. The umask belongs to the whole
 * process, so it is changed only through a scope object that puts it back.
 */
#include "engine/files/atomic_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <vector>

#include "tests/engine/support/temp_folder.hpp"

namespace engine {
namespace {

using Folder = engine::testing::TempFolder;

// Writes past the helpers under test, so a file can be planted as another program would leave it.
// The unnamed stream closes at the end of the statement, so the text is there for the next call.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Uses lstat, so a link would show its own mode and not its target's. The mask keeps the setuid,
// setgid and sticky bits as well, so a stray one breaks the comparison with 0600 or 0700.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Sets the umask for a scope: the game's files must not depend on the user's.
struct ScopedUmask {
  // The call that sets the umask also returns the old one, so setting and remembering are a single
  // step.
  explicit ScopedUmask(mode_t mask) : previous(::umask(mask)) {}
  ~ScopedUmask() { ::umask(previous); }
  mode_t previous;
};

// What can stand where the game expects one of its files. Each is refused with a line
// naming the file, quickly: a FIFO must not block and a device must not be read forever.
struct Planted {
  const char* name;
  // Puts the thing at the path the game will open; the folder gives room for a link's target.
  std::function<void(const std::filesystem::path& at, const Folder& folder)> plant;
  // True where ReadWholeFile, which follows links, refuses the thing too. Only the link to a
  // regular file is false, because following it ends at something readable.
  bool refusedWhenLinksAreFollowed;
  // Part of the message from PrivateFileExists. It does not follow links, so it says "a link"
  // whatever the link points to.
  const char* reason;
};

const std::vector<Planted>& PlantedThings() {
  static const std::vector<Planted> things = {
      {"FIFO", [](const auto& at, const auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, true,
       "a FIFO"},
      {"link to /dev/zero",
       [](const auto& at, const auto&) { std::filesystem::create_symlink("/dev/zero", at); }, true,
       "a link"},
      {"folder", [](const auto& at, const auto&) { std::filesystem::create_directory(at); }, true,
       "a folder"},
      {"dangling link",
       [](const auto& at, const auto& f) { std::filesystem::create_symlink(f / "nowhere", at); },
       true, "a link"},
      {"link loop", [](const auto& at, const auto&) { std::filesystem::create_symlink(at, at); },
       true, "a link"},
      {"link to a file elsewhere",
       [](const auto& at, const auto& f) {
         WriteText(f / "elsewhere", "{}");
         std::filesystem::create_symlink(f / "elsewhere", at);
       },
       false, "a link"},
  };
  return things;
}

TEST(AtomicFileTest, ReadsRefuseWhatIsNotARegularFileOfTheGame) {
  for (const Planted& thing : PlantedThings()) {
    SCOPED_TRACE(thing.name);
    // A new folder for each round, since every thing is planted at the same path.
    Folder folder;
    const auto path = folder / "save.json";
    thing.plant(path, folder);
    const Result<std::string> privateRead = ReadPrivateFile(path);
    ASSERT_FALSE(privateRead);
    EXPECT_NE(privateRead.Error().find(path.string()), std::string::npos) << privateRead.Error();
    // The field says refused and Ok says read, hence the negation.
    EXPECT_EQ(ReadWholeFile(path).Ok(), !thing.refusedWhenLinksAreFollowed);
    if (thing.name == std::string("link to /dev/zero")) {
      // Seen through the link, the same path is a device, so this message differs from the one for
      // private files.
      EXPECT_NE(ReadWholeFile(path).Error().find("a device"), std::string::npos);
    }
    const Result<bool> exists = PrivateFileExists(path);
    // Tests whether the call succeeded, not the value inside: a thing in the way is an error,
    // neither true nor false.
    ASSERT_FALSE(exists);
    EXPECT_NE(exists.Error().find(thing.reason), std::string::npos) << exists.Error();
    EXPECT_FALSE(AppendPrivateLine(path, "line"));
  }
}

TEST(AtomicFileTest, ReadsStopAtTheirLimit) {
  Folder folder;
  WriteText(folder / "file", std::string(100, 'x'));
  // The limit itself is allowed: 100 bytes pass with a limit of 100 and fail with 99.
  EXPECT_EQ(ReadWholeFile(folder / "file", 100).ValueOr(""), std::string(100, 'x'));
  const Result<std::string> tooLong = ReadWholeFile(folder / "file", 99);
  ASSERT_FALSE(tooLong);
  EXPECT_NE(tooLong.Error().find("larger than 99 bytes"), std::string::npos);
  // A missing file is a plain false and not an error. The fallback is true, so a failed call could
  // not pass for the expected answer.
  EXPECT_EQ(PrivateFileExists(folder / "missing").ValueOr(true), false);
}

TEST(AtomicFileTest, WriteGoesThroughNoLeftoverOrPlantedLinkAndIsPrivate) {
  Folder folder;
  // With no bits masked, a mode of 0600 can only come from the writer itself.
  const ScopedUmask openUmask(0);
  const auto path = folder / "save.json";
  // Leftovers under the fixed temporary name of older versions: a folder, and a link whose
  // target must stay untouched.
  std::filesystem::create_directory(folder / "save.json.tmp");
  WriteText(folder / "victim", "keep me");
  std::filesystem::create_symlink(folder / "victim", folder / "save.json.bak.tmp");
  // The same whether the write waits for the disk or not.
  ASSERT_TRUE(WriteFileAtomically(path, "{}"));
  ASSERT_TRUE(WriteFileAtomically(folder / "save.json.bak", "[]", Durability::Unflushed));
  EXPECT_EQ(ReadWholeFile(path).ValueOr(""), "{}");
  EXPECT_EQ(ReadWholeFile(folder / "save.json.bak").ValueOr(""), "[]");
  EXPECT_EQ(ModeOf(folder / "save.json.bak"), 0600u);
  // A write through the planted link would have put "[]" here.
  EXPECT_EQ(ReadWholeFile(folder / "victim").ValueOr(""), "keep me");
  EXPECT_EQ(ModeOf(path), 0600u);
  // Only the two files written and what was planted are there: no temporary file is left.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    ++entries;
  // The five are save.json, save.json.bak, the folder save.json.tmp, the link save.json.bak.tmp
  // and victim.
  EXPECT_EQ(entries, 5u);
}

TEST(AtomicFileTest, LeftoverTemporariesOfAKilledWriteAreRemoved) {
  Folder folder;
  const auto path = folder / "save.json";
  WriteText(folder / "save.json.tmp-a1B2c3", "half a docu");
  std::filesystem::create_symlink("/dev/zero", folder / "save.json.tmp-zzzzzz");
  // Its ending has six letters like the two that are removed; here it is being a folder that sets
  // it apart.
  std::filesystem::create_directory(folder / "save.json.tmp-folder");  // not a name we make
  WriteText(folder / "save.json.tmp-other-file", "not ours");
  RemoveLeftoverTemporaries(path);
  EXPECT_FALSE(std::filesystem::exists(folder / "save.json.tmp-a1B2c3"));
  // Asks about the link itself, because exists would follow it to the device.
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "save.json.tmp-zzzzzz"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "save.json.tmp-folder"));
  EXPECT_TRUE(std::filesystem::exists(folder / "save.json.tmp-other-file"));
}

TEST(AtomicFileTest, FoldersAreTheUsersAloneWhateverTheUmask) {
  // A mask of 0 would leave a folder too open. One of 0777 takes even the owner's bits away, so
  // the mode has to be set explicitly at each level before the next can be made inside it.
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0777}}) {
    SCOPED_TRACE(mask);
    Folder folder;
    // Set after the temporary folder is made and undone before it is removed, so the mask affects
    // only the folders under test.
    const ScopedUmask scoped(mask);
    ASSERT_TRUE(CreatePrivateDirectories(folder / "a" / "b"));
    EXPECT_EQ(ModeOf(folder / "a"), 0700u);
    EXPECT_EQ(ModeOf(folder / "a" / "b"), 0700u);
  }
  Folder folder;
  WriteText(folder / "file", "");
  // A regular file stands where a folder is needed; the error has to name it.
  const Status blocked = CreatePrivateDirectories(folder / "file" / "data");
  ASSERT_FALSE(blocked);
  EXPECT_NE(blocked.Error().find("file"), std::string::npos);
}

TEST(AtomicFileTest, AppendedFilesAreTightenedToTheUser) {
  Folder folder;
  const ScopedUmask openUmask(0);
  const auto path = folder / "events.jsonl";
  ASSERT_TRUE(AppendPrivateLine(path, "one"));
  EXPECT_EQ(ModeOf(path), 0600u);
  ::chmod(path.c_str(), 0644);
  // The file exists with wider rights now, so the mode given at creation no longer helps and the
  // append has to tighten it.
  ASSERT_TRUE(AppendPrivateLine(path, "two"));
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(ReadWholeFile(path).ValueOr(""), "one\ntwo\n");
}

}  // namespace
}  // namespace engine
