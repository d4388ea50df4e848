/*
 * Checks, with the real label font and a software renderer drawing into memory, that a text is
 * rendered and measured once and then reused. The fixture makes the surface, then the renderer on
 * it; the cache comes with the first use of Cache(). The tests call Get with equal and differing
 * keys and read the counters to see which calls did new work.
 */
#include "engine/sdl/text_cache.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

class TextCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!fonts.Available()) GTEST_SKIP() << "the label font is not installed";
    surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // SDL_DestroyRenderer also frees the renderer's textures, so the cache must go first. This
    // runs after a skipped SetUp too, when both pointers are still null.
    cache.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  TextCache& Cache() {
    if (!cache) cache = std::make_unique<TextCache>(renderer, fonts, 2);
    return *cache;
  }

  FontSet fonts;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextCache> cache;
};

TEST_F(TextCacheTest, SameTextAndSizeIsRasterisedOnce) {
  const TextKey key{"Привет, <b>мир</b>", 32.0f, 400.0f, true};
  const RenderedText& first = Cache().Get(key, 1.0f);
  ASSERT_EQ(first.Segments.size(), 2u);  // "Привет, " and the bold "мир"
  EXPECT_NE(first.Segments[0].Texture, nullptr);
  EXPECT_GT(first.Segments[0].Height, 0);
  const RenderedText& again = Cache().Get(key, 1.0f);
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(Cache().RasteriseCount(), 1u);

  // Any change of what shapes the glyphs makes a new one.
  Cache().Get({"Привет, <b>мир</b>", 33.0f, 400.0f, true}, 1.0f);
  Cache().Get({"Привет, <b>мир</b>", 32.0f, 100.0f, true}, 1.0f);
  Cache().Get({"Привет, <b>мир</b>", 32.0f, 400.0f, false}, 1.0f);
  Cache().Get({"Привет, мир", 32.0f, 400.0f, true}, 1.0f);
  Cache().Get(key, 0.5f);
  // One for the key itself and one for each of the five variants. No EndFrame came between, so the
  // first entry is still there although the cache was built with 2.
  EXPECT_EQ(Cache().RasteriseCount(), 6u);
  Cache().Get(key, 1.0f);
  EXPECT_EQ(Cache().RasteriseCount(), 6u);
}

TEST_F(TextCacheTest, TextsNoLongerDrawnAreReleased) {
  Cache().Get({"старый", 20.0f, 0.0f, true}, 1.0f);
  for (int frame = 0; frame < 120; ++frame) {
    Cache().Get({"новый", 20.0f, 0.0f, true}, 1.0f);
    Cache().EndFrame();
  }
  EXPECT_EQ(Cache().Size(), 1u);
  Cache().Get({"новый", 20.0f, 0.0f, true}, 1.0f);
  // One for each of the two texts: the one asked for in every frame was never dropped.
  EXPECT_EQ(Cache().RasteriseCount(), 2u);
}

TEST_F(TextCacheTest, LayoutsAreMeasuredOnce) {
  LayoutCache layouts(fonts, 2);
  const TextKey a{"один", 20.0f, 0.0f, true};
  const TextKey b{"два", 20.0f, 0.0f, true};
  const TextKey c{"три", 20.0f, 0.0f, true};
  const float width = layouts.Get(a).Width;
  EXPECT_EQ(layouts.Get(a).Width, width);
  EXPECT_EQ(layouts.LayoutCount(), 1u);
  layouts.Get(b);
  layouts.Get(c);  // pushes out a, the least recently used
  layouts.Get(c);
  EXPECT_EQ(layouts.LayoutCount(), 3u);
  // Room for two held b and c, so a has to be measured a second time.
  layouts.Get(a);
  EXPECT_EQ(layouts.LayoutCount(), 4u);
}

}  // namespace
}  // namespace engine::sdl
