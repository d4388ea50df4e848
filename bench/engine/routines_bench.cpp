/*
 * Times the routine phase of a frame in two cases: routines that resume every frame and routines
 * that stay suspended on a long wait. Both start their endless routines before timing, one per
 * node, then advance time by a fixed step and run the scheduler by hand.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/scene.hpp"
#include "engine/time/manual_clock.hpp"
#include "engine/time/time.hpp"

namespace {

// Keeps the raw pointer across suspensions, so the counter must stay alive for as long as the
// routine can be resumed.
engine::Routine EveryFrame(long* counter) {
  for (;;) {
    ++*counter;
    co_await engine::WaitFrame{};
  }
}

engine::Routine Waiting(double seconds) {
  for (;;) co_await engine::WaitSeconds{seconds};
}

// One frame's routine phase with `routines` routines each resumed once.
void BM_RoutinesResumedEachFrame(benchmark::State& state) {
  engine::ManualMonotonicClock clock;
  engine::Time time(clock);
  engine::Scene scene(time);
  long counter = 0;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    scene.CreateNode("Routine owner").StartRoutine(EveryFrame(&counter));
  for (auto _ : state) {
    time.BeginFrame(1.0 / 60.0);
    scene.Routines().RunFrame();
  }
  state.SetItemsProcessed(state.iterations() * count);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_RoutinesResumedEachFrame)->Arg(10000);

// The same number of routines waiting on game time: the frame only checks them.
void BM_RoutinesWaitingSeconds(benchmark::State& state) {
  engine::ManualMonotonicClock clock;
  engine::Time time(clock);
  engine::Scene scene(time);
  const int count = static_cast<int>(state.range(0));
  // At 1/60 s a frame, 3600 s spans 216,000 frames, so shorter runs measure waiting without
  // resumption.
  for (int i = 0; i < count; ++i) scene.CreateNode("Routine owner").StartRoutine(Waiting(3600.0));
  for (auto _ : state) {
    time.BeginFrame(1.0 / 60.0);
    scene.Routines().RunFrame();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutinesWaitingSeconds)->Arg(10000);

}  // namespace
