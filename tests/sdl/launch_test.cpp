// How a run of the game decides what to show, and where it finds its content.
#include "app/parlowen/launch.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/parlowen/resources_location.hpp"

namespace parlowen {
namespace {

// Each row sets the options and whether a display exists, then states whether a window opens,
// whether the game plays itself and whether a note is given.
TEST(LaunchPlan, AWindowWhenThereIsADisplayOtherwiseTheGamePlaysItself) {
  struct Case {
    const char* what;
    bool headless, autoplay, script, screenshot, gallery, display;
    bool window, plays;
    // True in just the rows where the game plays itself without --autoplay having been given, so
    // the player is told of a choice they did not make.
    bool noted;
  };
  const Case cases[] = {
      {"a player at a display", false, false, false, false, false, true, true, false, false},
      {"no display: told, and played headless", false, false, false, false, false, false, false,
       true, true},
      {"--headless alone would never end: played", true, false, false, false, false, true, false,
       true, true},
      {"--autoplay with a display: in the window", false, true, false, false, false, true, true,
       true, false},
      {"--autoplay without one: headless, as asked", false, true, false, false, false, false, false,
       true, false},
      {"a screenshot alone is drawn offscreen", false, false, false, true, false, true, false,
       false, false},
      {"a script with no display runs headless", false, false, true, false, false, false, false,
       false, false},
      {"the gallery with no display runs headless by itself", false, false, false, false, true,
       false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options options;
    options.Headless = c.headless;
    options.Autoplay = c.autoplay;
    // Script and Screenshot are set only when the row wants them; otherwise they keep the defaults
    // of a run without those options.
    if (c.script) options.Script = "steps.txt";
    if (c.screenshot) options.Screenshot = "shot.png";
    options.Gallery = c.gallery;
    const LaunchPlan plan = PlanLaunch(options, c.display);
    EXPECT_EQ(plan.Window, c.window);
    EXPECT_EQ(plan.Autoplay, c.plays);
    EXPECT_EQ(!plan.Note.empty(), c.noted) << plan.Note;
  }
}

TEST(ResourcesLocation, TheBuildTreeOrTheInstalledShareFolderBesideTheProgram) {
  const auto root =
      std::filesystem::temp_directory_path() / ("parlowen-resources-" + std::to_string(getpid()));
  // A folder left by an earlier process with the same id would make the first check find resources
  // that should not be there yet.
  std::filesystem::remove_all(root);
  const auto program = root / "usr" / "bin" / "parlowen";
  std::filesystem::create_directories(program.parent_path());
  // Only the program's folder exists, not the program file, so the search must work from the path
  // alone. Finding nothing gives an empty path.
  EXPECT_EQ(ResourcesBeside(program), std::filesystem::path()) << "nothing beside it";

  std::filesystem::create_directories(root / "usr" / "share" / "parlowen" / "Resources");
  EXPECT_EQ(ResourcesBeside(program), root / "usr" / "share" / "parlowen" / "Resources")
      << "installed";

  // The installed folder is still there, so this checks which of the two wins, not merely that the
  // build tree is found.
  std::filesystem::create_directories(root / "usr" / "Resources");
  EXPECT_EQ(ResourcesBeside(program), root / "usr" / "Resources") << "a build tree comes first";
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace parlowen
