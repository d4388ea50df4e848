#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // the platform's default importance
};

struct LocalNotification {
  std::string channelId;
  std::string title;
  std::string text;
  double fireTime = 0.0;  // on the device clock (seconds since 0001-01-01, local time)
  // Seconds from now, on the game's own clock; what the desktop timer waits.
  double delaySeconds = 0.0;
};

// Notifications the device shows at a given time, also when the game is closed.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns an id for the scheduled notification.
  virtual int Schedule(const LocalNotification& notification) = 0;
  // Withdraws every scheduled and shown notification of the game.
  virtual void CancelAll() = 0;
};

// Desktop: a transient user timer per notification (systemd-run --user --on-active=<s>, to the
// second, running notify-send), cancelled with systemctl --user stop. The timers' names are kept
// in <data directory>/notification-timers, so a later run withdraws what an earlier one left.
// Without a user session (said once in the log), or when the timer cannot be made, the request
// is appended as a JSON line to <data directory>/notifications.jsonl instead.
class DesktopNotifications : public LocalNotifications {
 public:
  explicit DesktopNotifications(std::filesystem::path dataDirectory);
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification) override;
  void CancelAll() override;

  static bool HasUserSession();

 private:
  void Record(const std::string& action, const LocalNotification* notification, int id,
              double delay);
  bool UserSessionOrSayOnce();
  std::filesystem::path TimersFile() const { return dataDirectory_ / "notification-timers"; }
  std::filesystem::path dataDirectory_;
  int nextId_ = 1;
  bool saidOff_ = false;
};

}  // namespace engine
