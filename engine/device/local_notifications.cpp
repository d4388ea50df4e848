/*
 * Turns each notification request into a one-shot timer of the user's service manager, or into a
 * JSON line when that fails. Timer names go into a file before the timers are made, and CancelAll
 * works from that file rather than from memory. Ids count up from 1 for each object and are
 * returned on both paths, so an id does not tell whether a timer exists.
 */
#include "engine/device/local_notifications.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/device/process.hpp"
#include "engine/files/atomic_file.hpp"
#include "engine/log/log.hpp"

namespace engine {
namespace {

// The service manager expands "$NAME" in command lines; "$$" stands for a plain "$".
std::string EscapeForServiceManager(const std::string& text) {
  // "Win $5" goes out as "Win $$5".
  std::string out;
  for (char c : text) {
    out.push_back(c);
    if (c == '$') out.push_back('$');
  }
  return out;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path dataDirectory)
    : dataDirectory_(std::move(dataDirectory)) {}

// Needs a runtime directory with a systemd entry in it and both helper programs on PATH. The
// error_code form of exists() does not throw on a file system error; such a directory counts as no
// session.
bool DesktopNotifications::HasUserSession() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::path(runtime) / "systemd", error)) return false;
  return FindProgram("systemd-run").has_value() && FindProgram("notify-send").has_value();
}

// The session is looked up again at each call, so it may appear or vanish during a run; only the
// log line is limited to once per object.
bool DesktopNotifications::UserSessionOrSayOnce() {
  if (HasUserSession()) return true;
  if (!saidOff_) {
    saidOff_ = true;
    Log::Information(
        "Device notifications are off: there is no user session; requests are recorded in " +
        (dataDirectory_ / "notifications.jsonl").string());
  }
  return false;
}

// Nothing to set up: notify-send is given just the title and text, and the channel id reaches only
// the record.
void DesktopNotifications::RegisterChannel(const NotificationChannel&) {}

void DesktopNotifications::Record(const std::string& action, const LocalNotification* notification,
                                  int id, double delay) {
  if (!CreatePrivateDirectories(dataDirectory_)) return;
  nlohmann::json line{{"action", action}, {"id", id}};
  if (notification) {
    line["channel"] = notification->channelId;
    line["title"] = notification->title;
    line["text"] = notification->text;
    line["fireTime"] = notification->fireTime;
    line["delaySeconds"] = delay;
  }
  // The record is a test and debugging aid; a folder that refuses it changes nothing else.
  (void)AppendPrivateLine(dataDirectory_ / "notifications.jsonl", line.dump());
}

int DesktopNotifications::Schedule(const LocalNotification& notification) {
  const int id = nextId_++;
  // Whole seconds, at least one: 0.2 and -5 become 1, 90.4 becomes 91. Rounding up keeps the timer
  // from being set shorter than asked.
  const double delay = std::max(1.0, std::ceil(notification.delaySeconds));
  if (UserSessionOrSayOnce()) {
    std::random_device random;
    // Process ids are reused and the counter restarts at 1 in each run, so the random part makes a
    // clash with a timer left by an earlier run unlikely.
    const std::string unit = "parlowen-notification-" + std::to_string(::getpid()) + "-" +
                             std::to_string(id) + "-" + std::to_string(random() % 100000);
    // Kept before the timer exists: a run that ends at any point leaves its name to the next.
    if (CreatePrivateDirectories(dataDirectory_)) (void)AppendPrivateLine(TimersFile(), unit);
    // The second "--" keeps a title that begins with a dash from being read as an option of
    // notify-send.
    const auto status = RunProgram({"systemd-run", "--user", "--quiet", "--unit=" + unit,
                                    "--on-active=" + std::to_string(static_cast<long long>(delay)),
                                    "--timer-property=AccuracySec=1s", "--", "notify-send", "--",
                                    EscapeForServiceManager(notification.title),
                                    EscapeForServiceManager(notification.text)});
    if (status && *status == 0) return id;
    Log::Warning(
        "Device notification timer could not be made; the notification is recorded instead");
  }
  Record("schedule", &notification, id, delay);
  return id;
}

void DesktopNotifications::CancelAll() {
  // Every timer this data folder has made, in this run or an earlier one.
  if (const Result<std::string> kept = ReadPrivateFile(TimersFile())) {
    std::istringstream names(*kept);
    for (std::string unit; std::getline(names, unit);) {
      if (unit.rfind("parlowen-notification-", 0) != 0) continue;  // only names this class made
      // The result is ignored: a name may belong to a timer that has already fired or was never
      // made.
      RunProgram({"systemctl", "--user", "stop", unit + ".timer"});
    }
    std::error_code ignored;
    std::filesystem::remove(TimersFile(), ignored);
  }
  if (!UserSessionOrSayOnce()) Record("cancel_all", nullptr, 0, 0.0);
}

}  // namespace engine
