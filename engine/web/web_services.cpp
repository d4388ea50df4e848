/*
 * Connects link opening and local notifications to the page through small JavaScript functions. A
 * notification gets an id and a delay in C++ and then waits in a page timer, kept in a map on
 * Module so that CancelAll can find it. Permission is looked at when scheduling and again when the
 * timer fires.
 */
#include "engine/web/web_services.hpp"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "engine/log/log.hpp"

namespace engine::web {
namespace {

// The bodies are JavaScript, which the C++ layout would break.
// clang-format off
EM_JS(void, parlowen_open_tab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

// 1 allowed, 0 not decided yet (asked at the next tap), -1 refused or not in this browser.
EM_JS(int, parlowen_notification_permission, (), {
  if (typeof Notification === "undefined") return -1;
  if (Notification.permission === "granted") return 1;
  if (Notification.permission === "denied") return -1;
  Module.parlowenAskForNotifications = true;
  return 0;
});

// Both texts are turned into JavaScript strings at once, because the C pointers need not outlive
// this call while the timer fires later. A delay of 2.5 seconds becomes 2500 milliseconds.
EM_JS(void, parlowen_notification_schedule, (int id, double delaySeconds, const char* title, const char* text), {
  const timers = Module.parlowenNotificationTimers || (Module.parlowenNotificationTimers = new Map());
  const shown = {title: UTF8ToString(title), body: UTF8ToString(text)};
  const timer = setTimeout(() => {
    timers.delete(id);
    if (typeof Notification !== "undefined" && Notification.permission === "granted") {
      // The tag holds the id, so notifications with different ids do not replace one another.
      new Notification(shown.title, {body: shown.body, tag: "parlowen-" + id});
    }
  }, Math.max(0, delaySeconds * 1000));
  timers.set(id, timer);
});

// The map does not exist until something was scheduled; then there is nothing to cancel.
EM_JS(void, parlowen_notification_cancel_all, (), {
  const timers = Module.parlowenNotificationTimers;
  if (!timers) return;
  for (const timer of timers.values()) clearTimeout(timer);
  // clang-format on
  timers.clear();
});

}  // namespace

bool TabBrowser::OpenUrl(std::string_view url) {
  if (!IsOpenableWebAddress(url)) return false;
  parlowen_open_tab(std::string(url).c_str());
  return true;
}

void PageNotifications::RegisterChannel(const NotificationChannel&) { Allowed(); }

bool PageNotifications::Allowed() {
  const int permission = parlowen_notification_permission();
  if (permission < 0 && !toldOff_) {
    toldOff_ = true;
    Log::Information("Device notifications are off: the browser does not allow them");
  }
  // Not decided yet: scheduled anyway, shown only if the player allows them by then.
  return permission >= 0;
}

int PageNotifications::Schedule(const LocalNotification& notification) {
  const int id = nextId_++;
  // The id is used up even when nothing is scheduled, so callers get a fresh number either way.
  if (!Allowed()) return id;
  // A time already past gives 0, which shows the notification as soon as the page can.
  const double delay = std::max(0.0, notification.fireTime - clock_->Now());
  parlowen_notification_schedule(id, delay, notification.title.c_str(), notification.text.c_str());
  return id;
}

void PageNotifications::CancelAll() { parlowen_notification_cancel_all(); }

}  // namespace engine::web
