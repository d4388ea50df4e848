#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/device/browser.hpp"
#include "engine/device/local_notifications.hpp"
#include "engine/time/clock.hpp"

namespace engine::web {

// Opens addresses in a new tab of the page's browser (http and https only, no opener).
class TabBrowser : public Browser {
 public:
  bool OpenUrl(std::string_view url) override;
};

// The browser's notifications, shown by the page at their time while it is open, when the player
// allowed them (the page asks at the first tap). Refused or missing: off, with one log line.
class PageNotifications : public LocalNotifications {
 public:
  explicit PageNotifications(std::shared_ptr<const DeviceClock> clock) : clock_(std::move(clock)) {}
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification) override;
  void CancelAll() override;

 private:
  bool Allowed();
  std::shared_ptr<const DeviceClock> clock_;
  int nextId_ = 1;
  bool toldOff_ = false;
};

}  // namespace engine::web
