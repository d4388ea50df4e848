// The ink runtime on the workload story: loading, lines, choices, saving and loading state.
// INK_BENCH_STORY (environment) names another compiled story to measure instead of the built one.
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
      std::fprintf(stderr, "ink_bench: cannot read the workload story %s\n",
                   file ? file : INK_BENCH_STORY);
      std::exit(2);
    }
    return s.str();
  }();
  return text;
}

const ink::Story& Loaded() {
  static const ink::Story story(StoryText());
  return story;
}

// One playthrough as the workload defines it: the k-th choice point takes choice k mod count.
// Counts lines and choices taken.
void PlayThrough(ink::Story& story, int seed, long& lines, long& choices) {
  story.SetSeed(seed);
  for (int point = 0;; ++point) {
    while (story.CanContinue()) {
      benchmark::DoNotOptimize(story.Continue());
      ++lines;
    }
    size_t count = story.CurrentChoices().size();
    if (count == 0 || point >= 1000) break;
    story.ChooseChoiceIndex(static_cast<int>(static_cast<size_t>(point) % count));
    ++choices;
  }
}

// Parsing the compiled story and building it, global declarations included.
void BM_Load(benchmark::State& state) {
  for (auto _ : state) {
    ink::Story story(StoryText());
    benchmark::DoNotOptimize(story.CanContinue());
  }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// Execution alone: one loaded story, a fresh state per playthrough; items are lines.
void BM_Lines(benchmark::State& state) {
  int seed = 0;
  long lines = 0, choices = 0;
  for (auto _ : state) {
    ink::Story story = Loaded().Fresh();
    PlayThrough(story, seed++ % 200, lines, choices);
  }
  state.SetItemsProcessed(lines);
  state.counters["choices"] =
      benchmark::Counter(static_cast<double>(choices), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Lines)->Unit(benchmark::kMicrosecond);

// The whole workload of one playthrough as a program without shared content would do it.
void BM_LoadAndPlay(benchmark::State& state) {
  int seed = 0;
  long lines = 0, choices = 0;
  for (auto _ : state) {
    ink::Story story(StoryText());
    PlayThrough(story, seed++ % 200, lines, choices);
  }
  state.SetItemsProcessed(lines);
}
BENCHMARK(BM_LoadAndPlay)->Unit(benchmark::kMicrosecond);

// A state some way into the story: seed 3, twelve choice points taken.
ink::Story MidwayStory() {
  ink::Story story = Loaded().Fresh();
  story.SetSeed(3);
  for (int point = 0; point < 12; ++point) {
    while (story.CanContinue()) story.Continue();
    if (story.CurrentChoices().empty()) break;
    story.ChooseChoiceIndex(point % static_cast<int>(story.CurrentChoices().size()));
  }
  while (story.CanContinue()) story.Continue();
  return story;
}

// One Continue from a saved line boundary (the state is reloaded outside the timing).
void BM_Continue(benchmark::State& state) {
  ink::Story story = Loaded().Fresh();
  story.SetSeed(3);
  const std::string start = story.StateToJson();
  for (auto _ : state) {
    if (!story.CanContinue()) {
      state.PauseTiming();
      story.LoadStateJson(start);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(story.Continue());
  }
}
BENCHMARK(BM_Continue)->Unit(benchmark::kNanosecond);

// Taking a choice and playing up to the next choice point.
void BM_Choose(benchmark::State& state) {
  ink::Story story = MidwayStory();
  const std::string saved = story.StateToJson();
  for (auto _ : state) {
    state.PauseTiming();
    story.LoadStateJson(saved);
    state.ResumeTiming();
    story.ChooseChoiceIndex(0);
    while (story.CanContinue()) benchmark::DoNotOptimize(story.Continue());
  }
}
BENCHMARK(BM_Choose)->Unit(benchmark::kMicrosecond);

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
