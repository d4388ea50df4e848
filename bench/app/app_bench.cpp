#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "app/parlowen/gallery.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/sdl/frontend.hpp"
#include "engine/sdl/letterbox.hpp"
#include "engine/sdl/scene_renderer.hpp"
#include "engine/ui/label.hpp"

namespace {

struct Gallery {
  Gallery() {
    std::string error;
    frontend = engine::sdl::Frontend::Create({}, error);
    parlowen::BuildGallery(frontend->GetScene(), assets);
    frontend->Frame();
    renderer = frontend->OffscreenRenderer();
  }
  parlowen::GalleryAssets assets;
  std::unique_ptr<engine::sdl::Frontend> frontend;
  engine::sdl::SceneRenderer* renderer = nullptr;
};

// A whole frame of the gallery drawn by the software renderer at 1080×1920, textures cached.
void GalleryFrameOffscreen(benchmark::State& state) {
  Gallery gallery;
  const engine::sdl::Letterbox box(1080, 1920);
  gallery.renderer->Draw(gallery.frontend->GetScene(), box);
  for (auto _ : state) {
    gallery.renderer->Draw(gallery.frontend->GetScene(), box);
  }
  state.counters["draw_calls"] = static_cast<double>(gallery.renderer->LastDrawCalls());
}
BENCHMARK(GalleryFrameOffscreen)->Unit(benchmark::kMillisecond);

// The logic of one frame at an unchanged screen: what an idle game costs per beat.
void UnchangedFrame(benchmark::State& state) {
  Gallery gallery;
  for (auto _ : state) gallery.frontend->Frame();
}
BENCHMARK(UnchangedFrame)->Unit(benchmark::kMicrosecond);

// A label whose text changes every frame: layout, one new run rasterised, the frame drawn.
void ChangingLabelFrame(benchmark::State& state) {
  Gallery gallery;
  auto* counter = gallery.frontend->GetScene().FindByName("Counter")->GetComponent<engine::Label>();
  const engine::sdl::Letterbox box(1080, 1920);
  int count = 0;
  for (auto _ : state) {
    counter->SetText(fmt::format("Нажато: {}", ++count));
    gallery.frontend->Frame();
    gallery.renderer->Draw(gallery.frontend->GetScene(), box);
  }
}
BENCHMARK(ChangingLabelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
