/*
 * Simulates a rewarded-advert service by queueing timed reports and handing them to listeners from
 * Pump. Load and Show only change the service's own state and queue entries in pending_, each with
 * the clock time from which it may be delivered. Playing derives the countdown from the start
 * time, and Close swaps the queued completion for a skip. Initialize has to come before Load, or
 * nothing is loaded.
 */
#include "engine/device/adverts.hpp"

#include <algorithm>

namespace engine {

const char* ToString(AdvertError error) {
  switch (error) {
    case AdvertError::NotInitialized:
      return "NotInitialized";
    case AdvertError::NoFill:
      return "NoFill";
    case AdvertError::NetworkError:
      return "NetworkError";
    case AdvertError::InternalError:
      return "InternalError";
    case AdvertError::InvalidArgument:
      return "InvalidArgument";
    case AdvertError::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

SimulatedAdverts::SimulatedAdverts(const MonotonicClock& clock, double showSeconds,
                                   double closableAfterSeconds)
    : clock_(&clock), showSeconds_(showSeconds), closableAfterSeconds_(closableAfterSeconds) {}

void SimulatedAdverts::Initialize(const std::string&, bool, AdvertListener* listener) {
  initialized_ = true;
  pending_.push_back({clock_->Seconds(), listener, Report::Initialized, {}});
}

void SimulatedAdverts::Load(const std::string& placement, AdvertListener* listener) {
  if (!initialized_) {
    pending_.push_back({clock_->Seconds(), listener, Report::NotLoaded, placement});
    return;
  }
  // Loading a placement twice keeps one entry, so one Show uses it up; the Loaded report is queued
  // again either way.
  if (std::find(loaded_.begin(), loaded_.end(), placement) == loaded_.end())
    loaded_.push_back(placement);
  pending_.push_back({clock_->Seconds(), listener, Report::Loaded, placement});
}

void SimulatedAdverts::Show(const std::string& placement, AdvertListener* listener) {
  const auto found = std::find(loaded_.begin(), loaded_.end(), placement);
  if (found == loaded_.end()) {
    pending_.push_back({clock_->Seconds(), listener, Report::NotLoaded, placement});
    return;
  }
  // Used up at the start; Close puts it back when the advert is skipped.
  loaded_.erase(found);
  const double now = clock_->Seconds();
  playing_ = Playback{placement, listener, now};
  pending_.push_back({now, listener, Report::Started, placement});
  // Queued at once with a later due time: at the default 5 s, a show at 10.0 completes at the
  // first Pump at or after 15.0.
  pending_.push_back({now + showSeconds_, listener, Report::Completed, placement});
}

void SimulatedAdverts::Forget(AdvertListener* listener) {
  // Pending entries hold raw pointers, so a listener's reports must be dropped before it is
  // destroyed.
  std::erase_if(pending_,
                [listener](const Pending& pending) { return pending.listener == listener; });
  if (playing_ && playing_->listener == listener) playing_.reset();
}

std::optional<AdvertOnScreen> SimulatedAdverts::Playing() const {
  if (!playing_) return std::nullopt;
  const double played = clock_->Seconds() - playing_->startedAt;
  // With the defaults, 3.5 s into a show leaves secondsLeft at 1.5 and closable true; the max
  // holds it at 0 when Pump runs late.
  return AdvertOnScreen{playing_->placement, std::max(0.0, showSeconds_ - played),
                        played >= closableAfterSeconds_};
}

void SimulatedAdverts::Close() {
  const auto shown = Playing();
  if (!shown || !shown->closable) return;
  AdvertListener* listener = playing_->listener;
  // Its end is not reported any more: it is skipped, now.
  std::erase_if(pending_, [&](const Pending& pending) {
    return pending.listener == listener && pending.report == Report::Completed &&
           pending.placement == shown->placement;
  });
  pending_.push_back({clock_->Seconds(), listener, Report::Skipped, shown->placement});
  // Not watched, so not used up: the game still counts it as loaded (a skip starts no new load),
  // and the next request plays it again.
  if (std::find(loaded_.begin(), loaded_.end(), shown->placement) == loaded_.end())
    loaded_.push_back(shown->placement);
  playing_.reset();
}

void SimulatedAdverts::Pump() {
  const double now = clock_->Seconds();
  // Due reports are moved out before any callback runs, so a listener may call Load or Show from
  // its callback: the new entries land in pending_ and wait for the next Pump.
  std::vector<Pending> due;
  std::vector<Pending> later;
  for (Pending& pending : pending_)
    (pending.due <= now ? due : later).push_back(std::move(pending));
  pending_ = std::move(later);
  for (const Pending& pending : due) {
    AdvertListener* listener = pending.listener;
    if (!listener) continue;
    switch (pending.report) {
      case Report::Initialized:
        listener->OnInitializationComplete();
        break;
      case Report::Loaded:
        listener->OnAdvertLoaded(pending.placement);
        break;
      case Report::NotLoaded:
        if (!initialized_)
          listener->OnAdvertFailedToLoad(pending.placement, AdvertError::NotInitialized,
                                         "not initialised");
        else
          listener->OnShowFailed(pending.placement, AdvertError::NoFill, "no advert is loaded");
        break;
      case Report::Started:
        listener->OnShowStarted(pending.placement);
        break;
      case Report::Completed:
        // The playback is cleared before the callback, so a Show made from that callback is not
        // wiped afterwards.
        if (playing_ && playing_->listener == listener && playing_->placement == pending.placement)
          playing_.reset();
        listener->OnShowComplete(pending.placement, AdvertCompletion::Completed);
        break;
      case Report::Skipped:
        listener->OnShowComplete(pending.placement, AdvertCompletion::Skipped);
        break;
    }
  }
}

}  // namespace engine
