/*
 * Checks how asset paths without an extension are matched to files under the resource root, how
 * records, texts and pictures are read from them, and what bad or missing files give. The root is
 * global state, so each test first makes a ResourcesFixture, which points it at a temporary
 * folder, and then writes the files it needs there. Where errors matter, a log capture is opened
 * just before the loads so that it counts only their lines.
 */
#include "engine/assets/resources.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/assets/picture_size.hpp"
#include "engine/log/capture_sink.hpp"
#include "tests/engine/support/temp_folder.hpp"

namespace engine {
namespace {

struct Preset {
  std::string name;
  int index = 0;
};
// Found by the JSON library through argument-dependent lookup, so it has to stay in the namespace
// of Preset. A missing key or a value of the wrong type throws, which is how {"name": 5} becomes a
// broken record below.
void from_json(const nlohmann::json& json, Preset& preset) {
  json.at("name").get_to(preset.name);
  json.at("index").get_to(preset.index);
}

struct ResourcesFixture {
  testing::TempFolder folder;
  // Read before the constructor body sets the new root, so it holds the root to go back to.
  std::filesystem::path previous = Resources::Root();

  ResourcesFixture() { Resources::SetRoot(folder.Path()); }
  // Runs before the members are destroyed, so the root stops pointing at the folder while the
  // folder object still exists.
  ~ResourcesFixture() { Resources::SetRoot(previous); }
  void Write(const std::string& path, const std::string& contents) {
    const auto file = folder / path;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the contents are in the file
    // before the next lookup.
    std::ofstream(file, std::ios::binary) << contents;
  }
};

// Builds just the start of a PNG, enough to read a size from: the 8-byte signature, the chunk
// length 13 (the \r), the type IHDR, then the chunk's data. The length 16 is explicit because the
// literal holds NUL bytes.
std::string PngHeader(int width, int height) {
  std::string data("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  // PNG stores both numbers as four bytes, highest first: 640 becomes 00 00 02 80.
  for (int value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8)
      data.push_back(static_cast<char>((value >> shift) & 0xFF));
  // Two sizes of 4 bytes and these 5 fill the 13 bytes that the chunk length announces.
  return data + std::string(5, '\0');
}

TEST(ResourcesTest, LoadsByPathWithoutExtension) {
  ResourcesFixture f;
  f.Write("Chapters/chapter1.json", R"({"name": "First", "index": 1})");
  f.Write("Translation/localization_names.tsv", "code\tru\n");
  f.Write("Translation/notes.txt", "txt wins");
  f.Write("Translation/notes.json", "{}");
  f.Write("Pictures/park.png", PngHeader(640, 480));
  f.Write("Pictures/icon.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 32"><rect/></svg>)");
  // Width and height win over the 1 by 1 view box, and 50.4 is rounded to 50.
  f.Write("Pictures/sized.svg", R"(<svg width="100" height="50.4" viewBox="0 0 1 1"/>)");

  EXPECT_EQ(Resources::Load<Preset>("Chapters/chapter1")->name, "First");
  EXPECT_EQ(Resources::Load<TextAsset>("Translation/localization_names")->text, "code\tru\n");
  EXPECT_EQ(Resources::Load<TextAsset>("Translation/notes")->text, "txt wins");
  // A record file can be loaded as text as well. The asset's name is the last part of the path,
  // while a PictureRef keeps the whole path.
  EXPECT_EQ(Resources::Load<TextAsset>("Chapters/chapter1")->name, "chapter1");
  EXPECT_EQ(Resources::Load<PictureRef>("Pictures/park"), (PictureRef{"Pictures/park", 640, 480}));
  EXPECT_EQ(Resources::Load<PictureRef>("Pictures/icon"), (PictureRef{"Pictures/icon", 48, 32}));
  EXPECT_EQ(Resources::Load<PictureRef>("Pictures/sized"), (PictureRef{"Pictures/sized", 100, 50}));
}

// An SVG's size: its width and height when both are given as numbers, else its view box; only
// the opening tag counts.
TEST(ResourcesTest, AnSvgIsAsLargeAsItsWidthAndHeightOrElseItsViewBox) {
  using Size = std::optional<std::pair<int, int>>;
  // Sizes are rounded to the nearest integer (7.6 gives 8, 30.2 gives 30). Attribute names must
  // match whole, so stroke-width is no width. A lone width, or one that is not a number, falls
  // back to the view box, whose third and fourth numbers are the size; a view box of three numbers
  // gives nothing.
  const struct {
    const char* svg;
    Size size;
  } cases[] = {
      {R"(<svg  width = ' 12 ' height="7.6">)", Size{{12, 8}}},
      {R"(<svg stroke-width="3" viewBox="0 0 20 10">)", Size{{20, 10}}},
      {R"(<svg width="30" viewBox="-5,-5, 40,30.2"/>)", Size{{40, 30}}},
      {"<svg\nheight=\"9\"\twidth=\"4\"\n>", Size{{4, 9}}},
      {R"(<svg width="auto" height="5" viewBox="0 0 6 5">)", Size{{6, 5}}},
      {R"(<svg viewBox="0 0 5 5"><rect width="100" height="100"/></svg>)", Size{{5, 5}}},
      {R"(<svg viewBox="0 0 5"><rect/></svg>)", std::nullopt},
      {R"(<svg xmlns="http://www.w3.org/2000/svg">)", std::nullopt},
      {R"(<html width="3" height="4">)", std::nullopt},
  };
  ResourcesFixture f;
  for (const auto& c : cases) {
    f.Write("picture.svg", c.svg);
    EXPECT_EQ(ReadPictureSize(f.folder / "picture.svg"), c.size) << c.svg;
  }
}

TEST(ResourcesTest, LoadAllReadsAFolderInNameOrder) {
  ResourcesFixture f;
  f.Write("Chapters/chapter2.json", R"({"name": "Second", "index": 2})");
  f.Write("Chapters/chapter10.json", R"({"name": "Tenth", "index": 10})");
  f.Write("Chapters/chapter1.json", R"({"name": "First", "index": 1})");
  f.Write("Chapters/broken.json", R"({"name": 5})");
  f.Write("Chapters/readme.txt", "not a record");
  ScopedLogCapture log;
  const auto presets = Resources::LoadAll<Preset>("Chapters");
  // ASSERT stops the test here, since indexing a shorter list would be undefined behaviour.
  ASSERT_EQ(presets.size(), 3u);
  EXPECT_EQ(presets[0].name, "First");
  // The order is by characters, not by number: "chapter10" comes before "chapter2" because '1'
  // sorts before '2'.
  EXPECT_EQ(presets[1].name, "Tenth");
  EXPECT_EQ(presets[2].name, "Second");
  // The broken record costs one error line and is left out, without stopping the others;
  // readme.txt is passed over with no error.
  EXPECT_EQ(log->Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log->Contains("broken.json"));
  // As text all five files count, the broken record included.
  EXPECT_EQ(Resources::LoadAll<TextAsset>("Chapters").size(), 5u);
  EXPECT_TRUE(Resources::LoadAll<Preset>("Nowhere").empty());
}

// Folders are listed once and the listing kept; a file added, removed or renamed later (as a
// content rebuild does while the game runs) is seen at the next lookup, in a folder changed long
// ago as in one changed just now.
TEST(ResourcesTest, LookupsSeeFilesAddedAndRemovedAfterTheFolderWasListed) {
  for (const bool agedFolder : {true, false}) {
    SCOPED_TRACE(agedFolder ? "folder changed an hour ago" : "folder changed just now");
    ResourcesFixture f;
    f.Write("Pictures/park.png", PngHeader(4, 3));
    const auto folder = f.folder / "Pictures";
    // Set back only after park.png is written, because adding a file renews the folder's
    // modification time.
    if (agedFolder)
      std::filesystem::last_write_time(
          folder, std::filesystem::last_write_time(folder) - std::chrono::hours(1));
    // This miss comes first on purpose: the folder has been looked through before lake.svg
    // appears, so an outdated listing would show below.
    EXPECT_FALSE(Resources::Exists("Pictures/lake"));
    EXPECT_EQ(Resources::LoadAll<PictureRef>("Pictures").size(), 1u);

    f.Write("Pictures/lake.svg", R"(<svg width="2" height="2"/>)");
    EXPECT_EQ(Resources::TryLoad<PictureRef>("Pictures/lake"), (PictureRef{"Pictures/lake", 2, 2}));
    EXPECT_EQ(Resources::LoadAll<PictureRef>("Pictures").size(), 2u);
    std::filesystem::rename(folder / "park.png", folder / "meadow.png");
    EXPECT_FALSE(Resources::Exists("Pictures/park"));
    EXPECT_TRUE(Resources::Exists("Pictures/meadow"));
  }
}

TEST(ResourcesTest, MissingOrBadAssetsGiveNothingAndOneErrorLine) {
  ResourcesFixture f;
  f.Write("Bad/record.json", "{ not json");
  f.Write("Bad/picture.png", "not a png");
  f.Write("outside.json", R"({"name": "Outside", "index": 0})");
  struct Case {
    const char* name;
    // Each case loads its own asset type, so the type is hidden behind a function that only tells
    // whether a value came back.
    std::function<bool()> loads;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"missing record", [] { return Resources::Load<Preset>("Chapters/none").has_value(); },
       "Resources/Chapters/none is missing"},
      {"missing text", [] { return Resources::Load<TextAsset>("none").has_value(); },
       "none is missing"},
      {"malformed JSON", [] { return Resources::Load<Preset>("Bad/record").has_value(); },
       "not valid JSON"},
      {"damaged picture", [] { return Resources::Load<PictureRef>("Bad/picture").has_value(); },
       "PNG or SVG"},
      {"escaping path", [] { return Resources::Load<Preset>("Bad/../../outside").has_value(); },
       "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps the count of one from including earlier cases.
    ScopedLogCapture log;
    EXPECT_FALSE(c.loads());
    EXPECT_EQ(log->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log->Contains(c.logged));
  }
  ScopedLogCapture log;
  // TryLoad treats a missing asset as an ordinary answer and logs nothing, where Load writes an
  // error line.
  EXPECT_FALSE(Resources::TryLoad<Preset>("Chapters/none"));
  EXPECT_TRUE(log->Entries().empty());
  EXPECT_TRUE(Resources::Exists("outside"));
}

}  // namespace
}  // namespace engine
