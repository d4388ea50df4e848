#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "app/parlowen/gallery.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/sdl/frontend.hpp"
#include "engine/sdl/letterbox.hpp"
#include "engine/sdl/scene_renderer.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

struct Gallery {
  Gallery() {
    frontend = *engine::sdl::Frontend::Create({});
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

// The same frame drawn into a window and presented (run under xvfb-run: a GL renderer on the
// CPU there); skipped without a display.
void GalleryFrameWindow(benchmark::State& state) {
  engine::sdl::FrontendSettings settings;
  settings.Window = true;
  auto created = engine::sdl::Frontend::Create(settings);
  if (!created) {
    state.SkipWithError(("no window: " + created.Error()).c_str());
    return;
  }
  std::unique_ptr<engine::sdl::Frontend> frontend = *std::move(created);
  parlowen::GalleryAssets assets;
  parlowen::BuildGallery(frontend->GetScene(), assets);
  frontend->Frame();
  for (auto _ : state) frontend->DrawWindow();
}
BENCHMARK(GalleryFrameWindow)->Unit(benchmark::kMillisecond);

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

// A chat bubble's text laid out with the real font: 300 Cyrillic characters wrapped in 800
// canvas units, as a layout asks for its preferred height.
void WrappedLabelLayout(benchmark::State& state) {
  Gallery gallery;
  engine::Node& node = gallery.frontend->GetScene().FindByName("Gallery")->CreateChild("Bubble");
  auto& transform = engine::EnsureRectTransform(node);
  transform.SetSizeDelta({800, 100});
  auto& label = node.AddComponent<engine::Label>();
  label.SetFontSize(38.0f);
  std::string text;
  while (text.size() < 540) text += "Мирела открыла блог и написала первую запись. ";
  int round = 0;
  for (auto _ : state) {
    label.SetText(text + std::to_string(++round));  // a new text each time: nothing cached
    benchmark::DoNotOptimize(label.PreferredHeight());
  }
}
BENCHMARK(WrappedLabelLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
