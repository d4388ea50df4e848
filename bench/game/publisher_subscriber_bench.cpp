#include <benchmark/benchmark.h>

#include "game/core/actions/all_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"

namespace {

struct Listener {
  int calls = 0;
  void OnInput() { ++calls; }
  void OnMode(const game::StoryModeChangeAction& action) {
    calls += static_cast<int>(action.CurrentStoryMode);
  }
  void OnImage(const game::PlaceChatImageAction& action) {
    calls += static_cast<int>(action.ImageTag.size());
  }
};

// Three handlers of one record type, as most records of the game have, and `publish` called
// once per iteration.
template <class Record, class Method, class Publish>
void PublishToThree(benchmark::State& state, Method method, Publish publish) {
  game::PublisherSubscriber::Reset();
  Listener listeners[3];
  for (Listener& listener : listeners)
    game::PublisherSubscriber::AddSubscriber<Record>({&listener, method}, true);
  for (auto _ : state) publish();
  benchmark::DoNotOptimize(listeners[0].calls);
  game::PublisherSubscriber::Reset();
}

void BM_PublishParameterlessToThree(benchmark::State& state) {
  PublishToThree<game::InputWasReleasedAction>(state, &Listener::OnInput, [] {
    game::PublisherSubscriber::Publish<game::InputWasReleasedAction>();
  });
}
BENCHMARK(BM_PublishParameterlessToThree);

void BM_PublishSmallValueToThree(benchmark::State& state) {
  PublishToThree<game::StoryModeChangeAction>(state, &Listener::OnMode, [] {
    game::PublisherSubscriber::Publish(game::StoryModeChangeAction{game::StoryMode::Blog});
  });
}
BENCHMARK(BM_PublishSmallValueToThree);

// A record with strings built for each publish, as the parser does; the strings are short
// enough for std::string's own buffer, so the cost measured is the bus's.
void BM_PublishStringRecordToThree(benchmark::State& state) {
  PublishToThree<game::PlaceChatImageAction>(state, &Listener::OnImage, [] {
    game::PublisherSubscriber::Publish(game::PlaceChatImageAction{"mirelaChat", "dozo", "photo_3"});
  });
}
BENCHMARK(BM_PublishStringRecordToThree);

}  // namespace
