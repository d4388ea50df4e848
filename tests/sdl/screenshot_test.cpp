// The gallery drawn offscreen: the frame a window would show, written as a PNG without any
// display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/parlowen/gallery.hpp"
#include "engine/scene/scene.hpp"
#include "engine/sdl/frontend.hpp"
#include "engine/sdl/image_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_view.hpp"

namespace parlowen {
namespace {

// Builds the gallery afresh for each test in a frontend created with default options, so taps and
// drags in one test cannot affect another.
class GalleryScreenshot : public testing::Test {
 protected:
  void SetUp() override {
    auto created = engine::sdl::Frontend::Create({});
    ASSERT_TRUE(created) << created.Error();
    frontend = *std::move(created);
    // Skipping here also keeps the test body from running; without the font the text checks would
    // say nothing about the code.
    if (!frontend->Fonts().Available()) GTEST_SKIP() << "the label font is not installed";
    BuildGallery(frontend->GetScene(), assets);
    for (int i = 0; i < 3; ++i) frontend->Frame();
  }
  // Runs after a skipped test too; removing a file that was never written is not an error.
  void TearDown() override { std::filesystem::remove(file); }

  // Declared before the frontend so that it is destroyed after it: the scene is built from these
  // assets.
  GalleryAssets assets;
  std::unique_ptr<engine::sdl::Frontend> frontend;
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("parlowen-gallery-test-" + std::to_string(getpid()) + ".png");
};

TEST_F(GalleryScreenshot, IsAPngOfTheWholeCanvasWithContent) {
  std::string error;
  ASSERT_TRUE(frontend->Screenshot(file, error)) << error;
  const engine::sdl::ImageLibrary* image = engine::sdl::ImageLibrary::Get(error);
  ASSERT_NE(image, nullptr) << error;
  SDL_Surface* loaded = image->Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << SDL_GetError();
  // A PNG may load in another pixel layout; converting it gives one Uint32 per pixel, which the
  // sampling below relies on.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 1080);
  EXPECT_EQ(picture->h, 1920);
  // Many colours, spread over the canvas: text, pictures and panels were drawn.
  std::set<Uint32> colours;
  std::set<int> rowsWithContent;
  // The top left pixel stands for the background, and a sampled pixel that differs from it counts
  // as content.
  const Uint32 background = static_cast<const Uint32*>(picture->pixels)[0];
  for (int y = 0; y < picture->h; y += 4) {
    // The pitch is in bytes and may exceed the width times four, so the row is found through a
    // byte pointer.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                      y * picture->pitch);
    for (int x = 0; x < picture->w; x += 4) {
      colours.insert(row[x]);
      // Sorts rows into ten bands of 192 pixels: y = 188 falls in band 0 and y = 1916 in band 9.
      if (row[x] != background) rowsWithContent.insert(y / 192);
    }
  }
  SDL_FreeSurface(picture);
  EXPECT_GT(colours.size(), 200u);
  EXPECT_EQ(rowsWithContent.size(), 10u);  // every tenth of the height holds something
}

TEST_F(GalleryScreenshot, TappingAButtonChangesWhatIsDrawn) {
  engine::Node* counter = frontend->GetScene().FindByName("Counter");
  ASSERT_NE(counter, nullptr);
  auto* label = counter->GetComponent<engine::Label>();
  // Taken before the tap, so that the later comparison shows the tap led to a visual change and
  // not just to new text.
  const std::uint64_t before = frontend->GetEngine().VisualVersion();
  frontend->Tap({160, 1005});  // the "Нажми" button
  frontend->Frame();
  EXPECT_EQ(label->Text(), "Нажато: 1");
  EXPECT_GT(frontend->GetEngine().VisualVersion(), before);
  frontend->Tap({420, 1005});  // "Сброс"
  frontend->Frame();
  EXPECT_EQ(label->Text(), "Нажато: 0");
}

}  // namespace
}  // namespace parlowen

namespace parlowen {
namespace {

TEST_F(GalleryScreenshot, TheListScrollsWhenDraggedAndCoastsAfterwards) {
  auto* view = frontend->GetScene().FindByName("ScrollView")->GetComponent<engine::ScrollView>();
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1.0f);  // the top of the list
  // The finger moves 300 points up the canvas, which takes the list towards its end, so the
  // position falls from 1.
  frontend->Headless()->Drag({340, 1800}, {340, 1500}, 6);
  const float released = view->VerticalNormalizedPosition();
  EXPECT_LT(released, 1.0f);
  // No input comes between the release and the next check, so a further fall can only be the
  // list's own motion.
  frontend->Frame();
  frontend->Frame();
  EXPECT_LT(view->VerticalNormalizedPosition(), released);  // still moving on its own
}

}  // namespace
}  // namespace parlowen
