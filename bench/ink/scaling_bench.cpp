// How the runtime's costs grow with the size of the story: stories of N knots made here, each knot
// a line, a counted choice and a divert on; the state is taken early, so it holds the same few
// counts whatever N is. Loading should grow linearly with N; saving and loading a state (the
// first one after loading too) should not grow with it.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <optional>
#include <string>

#include "ink/story.hpp"

namespace {

std::string StoryOfKnots(int knots) {
  std::string json =
      R"({"inkVersion":21,"root":[[{"->":"k0"},["done",{"#n":"g-0"}],null],"done",{)";
  for (int k = 0; k < knots; ++k) {
    const std::string name = fmt::format("k{}", k);
    const std::string next = fmt::format("k{}", (k + 1) % knots);
    if (k > 0) json += ',';
    json += '"' + name + R"(":[["^Knot )" + std::to_string(k) +
            R"(.","\n","ev","str","^On","/str","/ev",{"*":")" + name +
            R"(.0.c-0","flg":20},{"c-0":["\n",{"->":")" + next + R"("},{"#f":5}]}],{"#f":1}])";
  }
  json += R"(}],"listDefs":{}})";
  return json;
}

ink::Story EarlyStory(const std::string& json) {
  ink::Story story(json);
  for (int point = 0; point < 3; ++point) {
    while (story.CanContinue()) story.Continue();
    story.ChooseChoiceIndex(0);
  }
  while (story.CanContinue()) story.Continue();
  return story;
}

void BM_LoadKnots(benchmark::State& state) {
  const std::string json = StoryOfKnots(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ink::Story story(json);
    benchmark::DoNotOptimize(story.CanContinue());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadKnots)->Arg(100)->Arg(10'000)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_SaveStateKnots(benchmark::State& state) {
  ink::Story story = EarlyStory(StoryOfKnots(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(story.StateToJson());
}
BENCHMARK(BM_SaveStateKnots)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void BM_LoadStateKnots(benchmark::State& state) {
  ink::Story story = EarlyStory(StoryOfKnots(static_cast<int>(state.range(0))));
  const std::string saved = story.StateToJson();
  for (auto _ : state) story.LoadStateJson(saved);
}
BENCHMARK(BM_LoadStateKnots)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// The first state loaded into a story just loaded from its file (nothing resolved yet). It runs as
// many instructions as a warm load; what it costs more in time at 10,000 knots is the cold caches
// the load leaves behind (it streams megabytes through a core's caches), which a warm load after
// evicting the caches pays as well.
void BM_FirstLoadStateKnots(benchmark::State& state) {
  const std::string json = StoryOfKnots(static_cast<int>(state.range(0)));
  const std::string saved = EarlyStory(json).StateToJson();
  std::optional<ink::Story> story;
  for (auto _ : state) {
    state.PauseTiming();
    story.reset();  // the previous story is freed outside the timing too
    story.emplace(json);
    state.ResumeTiming();
    story->LoadStateJson(saved);
  }
}
// A fixed count of iterations: each loads a story outside the timing, which the time needed for
// a reliable figure would otherwise multiply many thousands of times over.
BENCHMARK(BM_FirstLoadStateKnots)
    ->Arg(100)
    ->Arg(10'000)
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
