// The ink runtime on the workload story: loading, the automatic playthrough, saving and loading state.
// INK_BENCH_STORY names the compiled story to measure (default: the one the build compiled).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ink/story.hpp"

namespace {

const std::string& StoryText() {
  static const std::string text = [] {
    const char* file = std::getenv("INK_BENCH_STORY");
    std::ifstream in(file ? file : INK_BENCH_STORY, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (s.str().empty()) {
      std::fprintf(stderr, "ink_bench: no workload story (set INK_BENCH_STORY)\n");
      std::exit(2);
    }
    return s.str();
  }();
  return text;
}

// One playthrough as the workload defines it: the k-th choice point takes choice k mod count.
long PlayThrough(ink::Story& story, int seed) {
  story.SetSeed(seed);
  long lines = 0;
  for (int point = 0;; ++point) {
    while (story.CanContinue()) {
      benchmark::DoNotOptimize(story.Continue());
      ++lines;
    }
    size_t count = story.CurrentChoices().size();
    if (count == 0 || point >= 1000) break;
    story.ChooseChoiceIndex(static_cast<int>(static_cast<size_t>(point) % count));
  }
  return lines;
}

void BM_Load(benchmark::State& state) {
  for (auto _ : state) {
    ink::Story story(StoryText());
    benchmark::DoNotOptimize(story.CanContinue());
  }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void BM_Workload(benchmark::State& state) {
  int seed = 0;
  long lines = 0;
  for (auto _ : state) {
    ink::Story story(StoryText());
    lines += PlayThrough(story, seed++ % 200);
  }
  state.counters["lines"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Workload)->Unit(benchmark::kMillisecond);

void BM_PlayOnly(benchmark::State& state) {
  int seed = 0;
  long lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ink::Story story(StoryText());
    state.ResumeTiming();
    lines += PlayThrough(story, seed++ % 200);
  }
  state.counters["lines"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayOnly)->Unit(benchmark::kMillisecond);

ink::Story MidwayStory() {
  ink::Story story(StoryText());
  story.SetSeed(3);
  for (int point = 0; point < 12; ++point) {
    while (story.CanContinue()) story.Continue();
    if (story.CurrentChoices().empty()) break;
    story.ChooseChoiceIndex(point % static_cast<int>(story.CurrentChoices().size()));
  }
  while (story.CanContinue()) story.Continue();
  return story;
}

void BM_SaveState(benchmark::State& state) {
  ink::Story story = MidwayStory();
  for (auto _ : state) benchmark::DoNotOptimize(story.StateToJson());
}
BENCHMARK(BM_SaveState)->Unit(benchmark::kMicrosecond);

void BM_LoadState(benchmark::State& state) {
  ink::Story story = MidwayStory();
  const std::string saved = story.StateToJson();
  for (auto _ : state) story.LoadStateJson(saved);
}
BENCHMARK(BM_LoadState)->Unit(benchmark::kMicrosecond);

}  // namespace
