// Pictures become textures once: PNG files once, SVG files once for each size they are drawn at.
#include "engine/sdl/picture_cache.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/parlowen/gallery.hpp"
#include "engine/log/capture_sink.hpp"

namespace engine::sdl {
namespace {

TEST(PictureCache, DecodesEachPictureOnceAndEachVectorSizeOnce) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    parlowen::GalleryAssets assets;
    PictureCache cache(renderer);
    const PictureTexture png = cache.Get(assets.Png(), 10, 10);
    ASSERT_NE(png.Texture, nullptr);
    EXPECT_EQ(png.Width, 64);
    EXPECT_EQ(cache.Get(assets.Png(), 500, 500).Texture, png.Texture);  // a bitmap has one size

    const PictureTexture small = cache.Get(assets.Svg(), 100, 100);
    ASSERT_NE(small.Texture, nullptr);
    EXPECT_EQ(small.Width, 100);
    const PictureTexture large = cache.Get(assets.Svg(), 400, 400);
    EXPECT_EQ(large.Width, 400);
    EXPECT_EQ(cache.Get(assets.Svg(), 99, 99).Texture,
              small.Texture);  // sizes round to a few pixels
    EXPECT_EQ(cache.DecodeCount(), 3u);

    ScopedLogCapture log;
    EXPECT_EQ(cache.Get("/nonexistent/picture.png", 10, 10).Texture, nullptr);
    EXPECT_EQ(cache.Get("/nonexistent/picture.png", 10, 10).Texture, nullptr);
    EXPECT_EQ(log->CountContaining("Picture could not be loaded: /nonexistent/picture.png"), 1u);

    // Pictures nobody draws any more are let go.
    for (int frame = 0; frame < 700; ++frame) {
      cache.Get(assets.Png(), 10, 10);
      cache.EndFrame();
    }
    EXPECT_EQ(cache.Size(), 1u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// In a window's first frame an SVG no earlier launch kept is rasterised at half its size, and
// sharp from the next frame on; only the sharp one is kept for later launches.
TEST(PictureCache, AWindowsFirstFrameDrawsAnSvgNotKeptYetCoarselyAndTheNextSharp) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    parlowen::GalleryAssets assets;
    const std::filesystem::path kept = assets.Png().parent_path() / "kept";
    for (int launch = 0; launch < 2; ++launch) {
      SCOPED_TRACE(launch == 0 ? "first launch" : "later launch");
      PictureCache cache(renderer, kept);
      cache.RasteriseCoarselyInTheFirstFrame();
      // The 200-pixel one was kept sharp by the first launch; the 400-pixel one never was.
      EXPECT_EQ(cache.Get(assets.Svg(), 200, 200).Width, launch == 0 ? 100 : 200);
      EXPECT_EQ(cache.Get(assets.Svg(), 400, 400).Width, 200);
      EXPECT_EQ(cache.Get(assets.Png(), 10, 10).Width, 64);  // a bitmap has its one size
      EXPECT_TRUE(cache.HasCoarsePictures());
      cache.EndFrame();
      EXPECT_EQ(cache.Get(assets.Svg(), 200, 200).Width, 200);
      cache.EndFrame();
      // The 400-pixel one was not drawn again: let go, and nothing asks for another frame.
      EXPECT_FALSE(cache.HasCoarsePictures());
      EXPECT_EQ(cache.Size(), 2u);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine::sdl
