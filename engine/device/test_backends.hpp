/*
 * Stands in for the device's services in tests: requests are kept in public fields and answers
 * come at once from preset ones. A test sets the answers first, runs the game's code, then reads
 * the records. For adverts it also calls the kept listener itself, since no result is reported
 * from here.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/device/adverts.hpp"
#include "engine/device/analytics.hpp"
#include "engine/device/browser.hpp"
#include "engine/device/device_info.hpp"
#include "engine/device/local_notifications.hpp"

namespace engine {

// Backends that record what the game asked for; tests read the records and play the
// service's part themselves.

class TestDeviceInfo : public DeviceInfo {
 public:
  std::string id = "test-device-id";
  std::string version = ProjectVersion();
  std::string DeviceId() const override { return id; }
  std::string VersionText() const override { return version; }
};

class TestBrowser : public Browser {
 public:
  std::vector<std::string> opened;
  bool OpenUrl(std::string_view url) override {
    // Refused addresses are recorded too, so an entry here does not show that the address passed;
    // the return value does.
    opened.emplace_back(url);
    return IsOpenableWebAddress(url);
  }
};

class TestNotifications : public LocalNotifications {
 public:
  struct Scheduled {
    int id;
    LocalNotification notification;
  };
  std::vector<NotificationChannel> channels;
  std::vector<Scheduled> scheduled;  // still pending
  std::vector<Scheduled> history;    // everything ever scheduled
  int cancelAllCalls = 0;

  void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
  int Schedule(const LocalNotification& notification) override {
    // Both lists get the same id, so a pending entry can be matched with its history; the counter
    // moves on only afterwards.
    scheduled.push_back({nextId_, notification});
    history.push_back({nextId_, notification});
    return nextId_++;
  }
  void CancelAll() override {
    ++cancelAllCalls;
    // The history stays, and so does the counter: after ids 1 and 2 and a cancel, the next is 3.
    scheduled.clear();
  }

 private:
  int nextId_ = 1;
};

class TestAdverts : public AdvertisingService {
 public:
  std::vector<std::string> calls;  // "initialize:<id>", "load:<placement>", "show:<placement>"
  // The listener from the latest call, not owned; null before the first call and after that
  // listener is forgotten.
  AdvertListener* listener = nullptr;

  void Initialize(const std::string& gameId, bool testMode, AdvertListener* l) override {
    // Id "42" in test mode is written as "initialize:42:test".
    calls.push_back("initialize:" + gameId + (testMode ? ":test" : ""));
    listener = l;
  }
  void Load(const std::string& placement, AdvertListener* l) override {
    calls.push_back("load:" + placement);
    listener = l;
  }
  void Show(const std::string& placement, AdvertListener* l) override {
    calls.push_back("show:" + placement);
    listener = l;
  }
  void Forget(AdvertListener* l) override {
    // Only the current listener is cleared, so an older one that leaves does not cut off its
    // successor.
    if (listener == l) listener = nullptr;
  }
};

class TestAnalytics : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
  };
  std::vector<Event> events;
  bool ready = true;

  void Initialize(std::function<void(bool)> onReady) override {
    // Called before Initialize returns, so the caller must be ready for the answer by then; set
    // `ready` to false beforehand to play a failed start.
    if (onReady) onReady(ready);
  }
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override {
    events.push_back({name, parameters});
  }
};

class TestAttribution : public InstallAttribution {
 public:
  std::string status = "organic";
  int starts = 0;
  void Start(std::function<void(const std::string&)> onConversion) override {
    ++starts;
    // Reports the status as it is now; changing it later shows in Status() but calls nobody back.
    if (onConversion) onConversion(status);
  }
  std::string Status() const override { return status; }
};

}  // namespace engine
