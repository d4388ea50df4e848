#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/time/clock.hpp"

namespace engine {

enum class AdvertCompletion { Skipped, Completed, Unknown };
enum class AdvertError {
  NotInitialized,
  NoFill,
  NetworkError,
  InternalError,
  InvalidArgument,
  Unknown
};
const char* ToString(AdvertError error);

// What a rewarded-advert service reports back; every call arrives on the main thread during
// a frame (Platform::Pump), never from inside the request.
class AdvertListener {
 public:
  virtual ~AdvertListener() = default;
  virtual void OnInitializationComplete() {}
  virtual void OnInitializationFailed(AdvertError /*error*/, const std::string& /*message*/) {}
  virtual void OnAdvertLoaded(const std::string& /*placement*/) {}
  virtual void OnAdvertFailedToLoad(const std::string& /*placement*/, AdvertError,
                                    const std::string& /*message*/) {}
  virtual void OnShowStarted(const std::string& /*placement*/) {}
  virtual void OnShowClicked(const std::string& /*placement*/) {}
  virtual void OnShowComplete(const std::string& /*placement*/, AdvertCompletion /*completion*/) {}
  virtual void OnShowFailed(const std::string& /*placement*/, AdvertError,
                            const std::string& /*message*/) {}
};

// An advert that the game has to draw itself while it plays.
struct AdvertOnScreen {
  std::string placement;
  double secondsLeft = 0.0;  // until it has been watched to its end
  bool closable = false;     // the player may close it now (before its end: skipped)
};

// A rewarded-video advertising service. A listener must stay alive until its pending
// reports arrive, or be withdrawn with Forget.
class AdvertisingService {
 public:
  virtual ~AdvertisingService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode, AdvertListener* listener) = 0;
  virtual void Load(const std::string& placement, AdvertListener* listener) = 0;
  virtual void Show(const std::string& placement, AdvertListener* listener) = 0;
  virtual void Forget(AdvertListener* listener) = 0;
  // Delivers the reports that are due.
  virtual void Pump() {}
  // The advert playing, for a service that has no screen of its own (a stand-in); none while
  // nothing plays, and always none from a service that draws its adverts itself.
  virtual std::optional<AdvertOnScreen> Playing() const { return std::nullopt; }
  // The player closes the advert playing: it is reported skipped. Ignored while it may not be
  // closed yet or nothing plays.
  virtual void Close() {}
};

// Desktop stand-in: initialisation and loading succeed at once (on the next pump); a shown
// advert starts, may be closed (skipped) after `closableAfterSeconds` and completes after
// `showSeconds` of real time. A watched advert is used up; a skipped one stays loaded. The game
// draws it from Playing().
class SimulatedAdverts : public AdvertisingService {
 public:
  SimulatedAdverts(const MonotonicClock& clock, double showSeconds = 5.0,
                   double closableAfterSeconds = 3.0);
  void Initialize(const std::string& gameId, bool testMode, AdvertListener* listener) override;
  void Load(const std::string& placement, AdvertListener* listener) override;
  void Show(const std::string& placement, AdvertListener* listener) override;
  void Forget(AdvertListener* listener) override;
  void Pump() override;
  std::optional<AdvertOnScreen> Playing() const override;
  void Close() override;

 private:
  enum class Report { Initialized, Loaded, NotLoaded, Started, Completed, Skipped };
  struct Pending {
    double due;
    AdvertListener* listener;
    Report report;
    std::string placement;
  };
  struct Playback {
    std::string placement;
    AdvertListener* listener = nullptr;
    double startedAt = 0.0;
  };
  const MonotonicClock* clock_;
  double showSeconds_;
  double closableAfterSeconds_;
  bool initialized_ = false;
  std::vector<std::string> loaded_;
  std::vector<Pending> pending_;
  std::optional<Playback> playing_;
};

}  // namespace engine
