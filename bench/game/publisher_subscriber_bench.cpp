#include <string>

#include <benchmark/benchmark.h>

#include "game/core/actions/all_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"

namespace {

struct Listener {
  int calls = 0;
  void OnInput() { ++calls; }
  void OnMode(const game::StoryModeChangeAction& action) { calls += static_cast<int>(action.CurrentStoryMode); }
  void OnMessage(const game::PlaceChatImageAction& action) { calls += static_cast<int>(action.ImageTag.size()); }
};

// The common case in the game: a few handlers, published from a frame callback.
void BM_PublishParameterlessToThree(benchmark::State& state) {
  game::PublisherSubscriber::Reset();
  Listener listeners[3];
  for (Listener& listener : listeners)
    game::PublisherSubscriber::AddSubscriber<game::InputWasReleasedAction>({&listener, &Listener::OnInput}, true);
  for (auto _ : state) game::PublisherSubscriber::Publish<game::InputWasReleasedAction>();
  benchmark::DoNotOptimize(listeners[0].calls);
  game::PublisherSubscriber::Reset();
}
BENCHMARK(BM_PublishParameterlessToThree);

void BM_PublishSmallValueToThree(benchmark::State& state) {
  game::PublisherSubscriber::Reset();
  Listener listeners[3];
  for (Listener& listener : listeners)
    game::PublisherSubscriber::AddSubscriber<game::StoryModeChangeAction>({&listener, &Listener::OnMode}, true);
  for (auto _ : state) game::PublisherSubscriber::Publish(game::StoryModeChangeAction{game::StoryMode::Blog});
  benchmark::DoNotOptimize(listeners[0].calls);
  game::PublisherSubscriber::Reset();
}
BENCHMARK(BM_PublishSmallValueToThree);

// A record with strings, built for each publish as the parser does; the strings are short
// enough to stay inside std::string's own buffer.
void BM_PublishStringRecordToThree(benchmark::State& state) {
  game::PublisherSubscriber::Reset();
  Listener listeners[3];
  for (Listener& listener : listeners)
    game::PublisherSubscriber::AddSubscriber<game::PlaceChatImageAction>({&listener, &Listener::OnMessage}, true);
  for (auto _ : state)
    game::PublisherSubscriber::Publish(game::PlaceChatImageAction{"mirelaChat", "dozo", "photo_3"});
  benchmark::DoNotOptimize(listeners[0].calls);
  game::PublisherSubscriber::Reset();
}
BENCHMARK(BM_PublishStringRecordToThree);

}  // namespace
