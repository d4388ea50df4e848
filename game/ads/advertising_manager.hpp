#pragma once

#include <optional>
#include <string>

#include "engine/device/adverts.hpp"
#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/event.hpp"
#include "game/ads/advertising_settings.hpp"
#include "game/core/bus/subscriptions.hpp"

namespace game {

// The rewarded adverts: starts the device's advert service once, keeps one rewarded advert
// loaded, shows it on RewardedAdShownAction with the game clock paused, and tells the
// requesters whether it was watched to the end. A failed load or show is retried after the
// authored delay, without limit. One object in the scene; its state is process-wide.
class AdvertisingManager : public engine::ComponentOf<AdvertisingManager>,
                           public engine::AdvertListener {
 public:
  // Authored: set before the object first becomes active (the builder reads
  // "Advertising System/Settings").
  AdvertisingSettings settings;

  ~AdvertisingManager() override;

  // A rewarded advert is ready to be shown.
  static bool IsRewardedAdLoaded();
  // The requesters' completion callbacks: true when the advert was watched to the end, false
  // when it was skipped or ended in an unknown state. A requester adds one before asking for
  // the advert and removes it when called.
  static engine::Event<bool>& IsRewardedComplete();
  static const AdvertisingSettings& Settings();
  static const std::string& AppId();
  static const std::string& AppRewardedId();
  // The rewarded advert playing that the game must draw itself (the service is a stand-in with
  // no screen of its own); none otherwise, and always none with adverts off.
  static std::optional<engine::AdvertOnScreen> PlayingAdvert();
  // The player closes that advert before its end: it is reported skipped, with no reward.
  static void CloseAdvert();

  void OnRewardedAdShown();

  void OnInitializationComplete() override;
  void OnInitializationFailed(engine::AdvertError error, const std::string& message) override;
  void OnAdvertLoaded(const std::string& placement) override;
  void OnAdvertFailedToLoad(const std::string& placement, engine::AdvertError error,
                            const std::string& message) override;
  void OnShowStarted(const std::string& placement) override;
  void OnShowClicked(const std::string& placement) override;
  void OnShowComplete(const std::string& placement, engine::AdvertCompletion completion) override;
  void OnShowFailed(const std::string& placement, engine::AdvertError error,
                    const std::string& message) override;

  // As at process start (test fixtures).
  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Routine RetryLoad(AdvertisingManager* self, std::string placement);
  void LoadRewarded();
  void Unsubscribe();

  Subscriptions subscriptions;
};

}  // namespace game
