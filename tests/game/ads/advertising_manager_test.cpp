/*
 * Plays the advert service's part against the advertising manager inside a simulated game world. A
 * test starts the manager, then calls the listener it registered as the service would:
 * initialized, loaded, show started, completed, skipped or failed. The manager's answers are read
 * back from the service's list of calls, the engine's time scale, the captured log and the results
 * handed to requesters. Delays pass by stepping the driver, so nothing waits in real time.
 */
#include "game/ads/advertising_manager.hpp"

#include <gtest/gtest.h>

#include "engine/scene/node.hpp"
#include "game/ads/build_advertising_manager.hpp"
#include "tests/game/timers/timer_test_world.hpp"

namespace game {
namespace {

using Strings = std::vector<std::string>;

class AdvertisingManagerTest : public ::testing::Test {
 protected:
  void Start(bool useAdverts = true) {
    engine::Node& node = world.Scene().CreateNode("Advertising Manager Behaviour");
    // The node is off while the component is added, so the manager first becomes active with its
    // settings already assigned; the initialize call expected right after Start carries their
    // "game-id".
    node.SetActive(false);
    auto& manager = node.AddComponent<AdvertisingManager>();
    // The 30.0f is the retry delay in seconds: after a failed load nothing is asked for at 29.0,
    // and a new load is there by 30.5.
    manager.settings = AdvertisingSettings{useAdverts, true, "game-id", "rewarded", 30.0f};
    node.SetActive(true);
  }
  engine::TestAdverts& Service() { return world.services.adverts; }
  // Dereferences the service's pointer, so the manager must have registered itself first; the test
  // with adverts off does not call this.
  engine::AdvertListener& Listener() { return *Service().listener; }
  float TimeScale() { return world.Driver().GetEngine().GetTime().TimeScale(); }
  // The requesters' results, in order.
  std::vector<bool> results;
  void Request() {
    // Subscribes before publishing, so a result cannot arrive with nobody listening.
    AdvertisingManager::IsRewardedComplete().AddListener(
        [this](bool watched) { results.push_back(watched); });
    PublisherSubscriber::Publish<RewardedAdShownAction>();
  }

  // Declared after results and so destroyed before it: the list the callbacks write to outlives
  // the world.
  testing::TimerTestWorld world{testing::FreshDataDirectory("adverts")};
};

TEST_F(AdvertisingManagerTest, WithAdvertsOffNothingStartsAndRequestsAreIgnored) {
  Start(false);
  Request();
  EXPECT_TRUE(Service().calls.empty());
  EXPECT_FALSE(AdvertisingManager::IsRewardedAdLoaded());
}

TEST_F(AdvertisingManagerTest, AWatchedAdvertRewardsEveryRequesterAndLoadsTheNext) {
  Start();
  EXPECT_EQ(Service().calls, (Strings{"initialize:game-id:test"}));
  Listener().OnInitializationComplete();
  EXPECT_EQ(Service().calls.back(), "load:rewarded");
  // A load under an id other than the configured one must not count.
  Listener().OnAdvertLoaded("other");
  EXPECT_FALSE(AdvertisingManager::IsRewardedAdLoaded());
  Listener().OnAdvertLoaded("rewarded");
  EXPECT_TRUE(AdvertisingManager::IsRewardedAdLoaded());

  // This requester stores the opposite value, so the order shows: a watched advert must give false
  // from it, then true from Request.
  AdvertisingManager::IsRewardedComplete().AddListener(
      [this](bool watched) { results.push_back(!watched); });
  Request();
  EXPECT_EQ(Service().calls.back(), "show:rewarded");
  EXPECT_EQ(TimeScale(), 1.0f);  // paused only once the show starts
  Listener().OnShowStarted("rewarded");
  EXPECT_EQ(TimeScale(), 0.0f);
  Listener().OnShowClicked("rewarded");
  Listener().OnShowComplete("rewarded", engine::AdvertCompletion::Completed);
  EXPECT_EQ(results, (std::vector<bool>{false, true}));  // both requesters, in order
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(Service().calls.back(), "load:rewarded");
  EXPECT_TRUE(AdvertisingManager::IsRewardedAdLoaded());
}

TEST_F(AdvertisingManagerTest, ASkippedAdvertReportsFalseAndLoadsNothing) {
  Start();
  Listener().OnInitializationComplete();
  Listener().OnAdvertLoaded("rewarded");
  Request();
  // Counted after the show call, so an equal count later means the skip asked for no new load.
  const size_t calls = Service().calls.size();
  Listener().OnShowStarted("rewarded");
  Listener().OnShowComplete("rewarded", engine::AdvertCompletion::Skipped);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(Service().calls.size(), calls);
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(AdvertisingManagerTest, FailuresAreLoggedAndRetriedAfterTheDelay) {
  Start();
  engine::ScopedLogCapture log;
  Listener().OnInitializationComplete();
  Listener().OnAdvertFailedToLoad("rewarded", engine::AdvertError::NoFill, "nothing to show");
  EXPECT_TRUE(log->Contains("Advertising service: loading the advert failed: rewarded: " +
                            std::string(engine::ToString(engine::AdvertError::NoFill)) +
                            ": nothing to show"));
  const size_t calls = Service().calls.size();
  world.Driver().StepSeconds(29.0);
  EXPECT_EQ(Service().calls.size(), calls);
  world.Driver().StepSeconds(1.5);
  EXPECT_EQ(Service().calls.back(), "load:rewarded");

  Listener().OnAdvertLoaded("rewarded");
  Request();
  Listener().OnShowStarted("rewarded");
  Listener().OnShowFailed("rewarded", engine::AdvertError::InternalError, "broken");
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(results.empty());  // the requester keeps waiting for the next show
  EXPECT_TRUE(log->Contains("Advertising service: showing the advert failed: rewarded"));
  world.Driver().StepSeconds(31.0);
  EXPECT_EQ(Service().calls.back(), "load:rewarded");
  EXPECT_FALSE(AdvertisingManager::IsRewardedAdLoaded());

  Listener().OnInitializationFailed(engine::AdvertError::NetworkError, "offline");
  EXPECT_TRUE(log->Contains("Advertising service: initialization failed: " +
                            std::string(engine::ToString(engine::AdvertError::NetworkError)) +
                            ": offline."));
}

}  // namespace
}  // namespace game
