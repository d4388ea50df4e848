/*
 * Runs the rewarded advert as a cycle of service callbacks. Awake starts the service, its
 * completion asks for a load, and a loaded advert raises the flag that requesters read.
 * RewardedAdShownAction then shows the advert; its end goes to the requesters through
 * isRewardedComplete, and a full view loads the next one. Failures go through RetryLoad, which
 * waits and loads again. The ids, the flag and the listeners live in ProcessState, not in the
 * component.
 */
#include "game/ads/advertising_manager.hpp"

#include "engine/device/platform.hpp"
#include "engine/frame/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/time/time.hpp"
#include "game/core/actions/timer_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_services.hpp"
#include "game/core/process_state.hpp"

namespace game {
namespace {

struct State {
  // Always one listener, so that a result without requesters is harmless.
  State() {
    isRewardedComplete.AddListener([](bool) {});
  }

  AdvertisingSettings settings;
  std::string appID;
  std::string appRewardedID;
  bool isRewardedAdLoaded = false;
  engine::Event<bool> isRewardedComplete;
  // The manager that started the service, not owned. It stays null with adverts off, which is how
  // PlayingAdvert and CloseAdvert know to leave the service alone.
  AdvertisingManager* active = nullptr;
};

State& S() { return ProcessState::Current().Get<State>(); }

// Does nothing when there is no engine to take the scale.
void SetTimeScale(float scale) {
  if (engine::Engine* engine = GameServices::Engine()) engine->GetTime().SetTimeScale(scale);
}

}  // namespace

// Repeats the work of OnDestroy for an object that goes away without it; a second Unsubscribe
// finds `active` already cleared and leaves the service alone.
AdvertisingManager::~AdvertisingManager() { Unsubscribe(); }

bool AdvertisingManager::IsRewardedAdLoaded() { return S().isRewardedAdLoaded; }
engine::Event<bool>& AdvertisingManager::IsRewardedComplete() { return S().isRewardedComplete; }
const AdvertisingSettings& AdvertisingManager::Settings() { return S().settings; }
const std::string& AdvertisingManager::AppId() { return S().appID; }
const std::string& AdvertisingManager::AppRewardedId() { return S().appRewardedID; }

std::optional<engine::AdvertOnScreen> AdvertisingManager::PlayingAdvert() {
  if (!S().active) return std::nullopt;
  auto playing = engine::Platform::Adverts().Playing();
  // An advert of another placement is not this manager's to draw.
  if (playing && playing->placement != S().appRewardedID) return std::nullopt;
  return playing;
}

void AdvertisingManager::CloseAdvert() {
  if (S().active) engine::Platform::Adverts().Close();
}

void AdvertisingManager::Awake() {
  State& s = S();
  // Stored before the check below, so Settings() gives the authored values even with adverts off.
  s.settings = settings;
  if (!settings.useAdvertisingSystem) return;
  s.appID = settings.androidId;
  s.appRewardedID = settings.androidRewardedId;
  s.active = this;
  // The ids and `active` are set first, because the completion callback loads by the stored
  // rewarded id and may rely on them at once.
  engine::Platform::Adverts().Initialize(s.appID, settings.isTestMode, this);
  subscriptions.Add<RewardedAdShownAction>({this, &AdvertisingManager::OnRewardedAdShown}, true);
}

void AdvertisingManager::OnDestroy() { Unsubscribe(); }

void AdvertisingManager::Unsubscribe() {
  State& s = S();
  // Only the registered manager withdraws from the service, so destroying another one does not cut
  // off the active one.
  if (s.active == this) {
    engine::Platform::Adverts().Forget(this);
    s.active = nullptr;
  }
  subscriptions.Clear();
}

void AdvertisingManager::LoadRewarded() {
  engine::Platform::Adverts().Load(S().appRewardedID, this);
}

void AdvertisingManager::OnRewardedAdShown() {
  engine::Platform::Adverts().Show(S().appRewardedID, this);
}

void AdvertisingManager::OnInitializationComplete() { LoadRewarded(); }

void AdvertisingManager::OnInitializationFailed(engine::AdvertError error,
                                                const std::string& message) {
  engine::Log::Error(std::string("Advertising service: initialization failed: ") +
                     engine::ToString(error) + ": " + message + ".");
}

void AdvertisingManager::OnAdvertLoaded(const std::string& placement) {
  if (placement == S().appRewardedID) S().isRewardedAdLoaded = true;
}

void AdvertisingManager::OnAdvertFailedToLoad(const std::string& placement,
                                              engine::AdvertError error,
                                              const std::string& message) {
  engine::Log::Error("Advertising service: loading the advert failed: " + placement + ": " +
                     engine::ToString(error) + ": " + message);
  // The retry asks for a load again, and a new failure comes back here, which makes the loop
  // endless with one wait per round.
  StartRoutine(RetryLoad(this, placement));
}

void AdvertisingManager::OnShowStarted(const std::string& /*placement*/) { SetTimeScale(0.0f); }

void AdvertisingManager::OnShowClicked(const std::string& /*placement*/) {}

void AdvertisingManager::OnShowComplete(const std::string& placement,
                                        engine::AdvertCompletion completion) {
  State& s = S();
  if (placement == s.appRewardedID) {
    if (completion == engine::AdvertCompletion::Completed) {
      // The requesters hear the result before the next load is asked for, and while the game clock
      // is still stopped.
      s.isRewardedComplete.Invoke(true);
      LoadRewarded();
    } else {
      s.isRewardedComplete.Invoke(false);
    }
  }
  // Outside the placement check, because OnShowStarted stops the clock for any placement;
  // otherwise the game would stay frozen.
  SetTimeScale(1.0f);
}

void AdvertisingManager::OnShowFailed(const std::string& placement, engine::AdvertError error,
                                      const std::string& message) {
  engine::Log::Error("Advertising service: showing the advert failed: " + placement + ": " +
                     engine::ToString(error) + ": " + message);
  // A failed show must also set the clock going, in case it had already been stopped.
  SetTimeScale(1.0f);
  StartRoutine(RetryLoad(this, placement));
}

// The placement is taken by value, since the coroutine goes on after the callback that passed a
// reference has returned.
engine::Routine AdvertisingManager::RetryLoad(AdvertisingManager* self, std::string placement) {
  // Real time, so the wait also passes while the game's time scale is 0. With the default setting
  // it lasts 30 seconds.
  co_await engine::WaitSecondsRealtime{S().settings.adLoadDelayIfLoadIsFail};
  // If the rewarded id has changed during the wait, this retry is out of date and ends without
  // loading.
  if (placement != S().appRewardedID) co_return;
  S().isRewardedAdLoaded = false;
  self->LoadRewarded();
}

void AdvertisingManager::ResetForTests() {
  State& s = S();
  s.settings = AdvertisingSettings{};
  s.appID.clear();
  s.appRewardedID.clear();
  s.isRewardedAdLoaded = false;
  s.active = nullptr;
  // Listener lists are not copied, so they are emptied by hand.
  s.isRewardedComplete.RemoveAllListeners();
  // Puts back the listener that the State constructor adds.
  s.isRewardedComplete.AddListener([](bool) {});
}

}  // namespace game
