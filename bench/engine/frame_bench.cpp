#include <benchmark/benchmark.h>

#include "engine/headless/headless_driver.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

// A UI of `panels` panels with ten labelled rows each, built once.
void BuildUi(engine::Scene& scene, int panels) {
  engine::Node& canvas = scene.CreateNode("Canvas");
  canvas.AddComponent<engine::Canvas>();
  for (int p = 0; p < panels; ++p) {
    engine::Node& panel = canvas.CreateChild("Panel");
    panel.AddComponent<engine::RectTransform>().Stretch();
    panel.AddComponent<engine::Image>();
    panel.AddComponent<engine::VerticalLayout>();
    for (int r = 0; r < 10; ++r) {
      engine::Node& row = panel.CreateChild("Row");
      row.AddComponent<engine::RectTransform>();
      row.AddComponent<engine::Label>().SetText("row text");
    }
  }
}

// A whole headless frame when nothing changes: what an hour of waiting costs per frame.
void BM_HeadlessIdleFrame(benchmark::State& state) {
  engine::HeadlessDriver driver;
  BuildUi(driver.GetScene(), static_cast<int>(state.range(0)));
  driver.Step();
  for (auto _ : state) driver.Step();
  state.counters["nodes"] = static_cast<double>(state.range(0) * 11 + 1);
}
BENCHMARK(BM_HeadlessIdleFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

// A frame in which one label changes, so the layout pass runs.
void BM_HeadlessFrameWithOneChange(benchmark::State& state) {
  engine::HeadlessDriver driver;
  BuildUi(driver.GetScene(), static_cast<int>(state.range(0)));
  driver.Step();
  auto* label = driver.GetScene().Root(0).GetComponentInChildren<engine::Label>();
  int turn = 0;
  for (auto _ : state) {
    label->SetText(turn++ % 2 ? "one" : "two");
    driver.Step();
  }
}
BENCHMARK(BM_HeadlessFrameWithOneChange)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
