#pragma once

#include <filesystem>
#include <memory>

#include "engine/device/adverts.hpp"
#include "engine/device/analytics.hpp"
#include "engine/device/browser.hpp"
#include "engine/device/device_info.hpp"
#include "engine/device/local_notifications.hpp"
#include "engine/device/speech.hpp"
#include "engine/save/save_store.hpp"
#include "engine/time/clock.hpp"

namespace engine {

class TestDeviceInfo;
class TestBrowser;
class TestNotifications;
class TestAdverts;
class TestAnalytics;
class TestAttribution;
class ManualDeviceClock;

// Where the game finds the device's services. Until something is installed, every service
// is a test backend with an in-memory save store and a manual device clock, so code under
// test never touches the user's files. The application installs the desktop set at start.
class Platform {
 public:
  static DeviceInfo& Info();
  static Browser& WebBrowser();
  static LocalNotifications& Notifications();
  static AdvertisingService& Adverts();
  static AnalyticsService& Analytics();
  static InstallAttribution& Attribution();
  // The voice of self-voicing; the application installs the desktop's (no speech until then).
  static Speech& Voice();
  static const DeviceClock& Clock();
  static SaveStore& Save();
  static const std::filesystem::path& DataDirectory();

  static void SetInfo(std::shared_ptr<DeviceInfo> service);
  static void SetWebBrowser(std::shared_ptr<Browser> service);
  static void SetNotifications(std::shared_ptr<LocalNotifications> service);
  static void SetAdverts(std::shared_ptr<AdvertisingService> service);
  static void SetAnalytics(std::shared_ptr<AnalyticsService> service);
  static void SetAttribution(std::shared_ptr<InstallAttribution> service);
  static void SetClock(std::shared_ptr<const DeviceClock> clock);
  static void SetVoice(std::shared_ptr<Speech> voice);
  static void SetSave(std::shared_ptr<SaveStore> store);

  // Desktop services over `dataDirectory` (DefaultDataDirectory() unless overridden):
  // the save store, device id, browser, notifications, simulated adverts, file analytics,
  // organic attribution and the system clock. `realClock` times the simulated adverts.
  static void InstallDesktop(const std::filesystem::path& dataDirectory,
                             const MonotonicClock& realClock);

  // A fresh set of test backends; the returned references stay valid until the next install.
  struct TestSet {
    TestDeviceInfo& info;
    TestBrowser& browser;
    TestNotifications& notifications;
    TestAdverts& adverts;
    TestAnalytics& analytics;
    TestAttribution& attribution;
    ManualDeviceClock& clock;
    SaveStore& save;
    TestSpeech& speech;
  };
  static TestSet InstallTest();

  // Delivers the services' due reports; the frame loop calls it once per frame.
  static void Pump();
};

}  // namespace engine
