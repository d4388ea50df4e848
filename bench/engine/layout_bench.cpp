/*
 * Times a layout rebuild of a long nested column after a single text in it changes. The tree is
 * built once, before the timed loop; each iteration then sets the last label's text and calls the
 * rebuild directly on the canvas, without running a frame.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/scene.hpp"
#include "engine/time/manual_clock.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

// A chat history: a fitted column of message bubbles, each a padded row holding a wrapped
// label of about 100 characters.
void BM_ChatLayoutRebuild(benchmark::State& state) {
  engine::ManualMonotonicClock clock;
  engine::Time time(clock);
  engine::Scene scene(time);
  engine::Node& canvas = scene.CreateNode("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::Node& content = canvas.CreateChild("Content");
  auto& rect = content.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  content.AddComponent<engine::VerticalLayout>().spacing = 20;
  content.AddComponent<engine::ContentSizeFitter>();
  const int count = static_cast<int>(state.range(0));
  // Set only by the building loop and dereferenced in the timed one, so the benchmark's argument
  // must be at least 1.
  engine::Label* last = nullptr;
  for (int i = 0; i < count; ++i) {
    engine::Node& bubble = content.CreateChild("Bubble");
    bubble.AddComponent<engine::RectTransform>();
    bubble.AddComponent<engine::HorizontalLayout>().padding = {30, 30, 20, 20};
    engine::Node& text = bubble.CreateChild("Text");
    text.AddComponent<engine::RectTransform>();
    last = &text.AddComponent<engine::Label>();
    last->SetText(
        "Привет! Это сообщение из чата, оно достаточно длинное, чтобы перенестись на вторую "
        "строку.");
  }
  int turn = 0;
  for (auto _ : state) {
    // Turn 0 sets the longer text, turn 1 the short one, and so on, so no rebuild sees the same
    // text as the one before it.
    last->SetText(turn++ % 2 ? "short" : "a somewhat longer line of text that wraps");
    engine::RebuildLayoutImmediate(canvas);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ChatLayoutRebuild)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
