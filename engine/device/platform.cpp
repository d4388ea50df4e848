/*
 * Keeps one process-wide table of service pointers that the static getters and setters go through.
 * The first use fills it with test backends; the install functions and setters then replace
 * entries in place. Getters hand out plain references to objects the table shares, so a reference
 * kept across a replacement is valid only while something else still owns the object. Nothing here
 * locks the table, so services must not be replaced while another thread uses it.
 */
#include "engine/device/platform.hpp"

#include "engine/device/test_backends.hpp"
#include "engine/time/manual_clock.hpp"
#include "engine/time/system_clock.hpp"

namespace engine {
namespace {

// The order of the fields matters: MakeTestSet fills them by position.
struct Services {
  std::shared_ptr<DeviceInfo> info;
  std::shared_ptr<Browser> browser;
  std::shared_ptr<LocalNotifications> notifications;
  std::shared_ptr<AdvertisingService> adverts;
  std::shared_ptr<AnalyticsService> analytics;
  std::shared_ptr<InstallAttribution> attribution;
  std::shared_ptr<const DeviceClock> clock;
  std::shared_ptr<SaveStore> save;
  std::filesystem::path dataDirectory;
  std::shared_ptr<Speech> voice;
};

Services& Current();

// The table comes in as a parameter because the first call happens while the static inside
// Current() is still being initialised; calling Current() from here would enter that
// initialisation again.
Platform::TestSet MakeTestSet(Services& services) {
  auto info = std::make_shared<TestDeviceInfo>();
  auto browser = std::make_shared<TestBrowser>();
  auto notifications = std::make_shared<TestNotifications>();
  auto adverts = std::make_shared<TestAdverts>();
  auto analytics = std::make_shared<TestAnalytics>();
  auto attribution = std::make_shared<TestAttribution>();
  auto clock = std::make_shared<ManualDeviceClock>();
  auto save = std::make_shared<SaveStore>();
  auto speech = std::make_shared<TestSpeech>();
  // The references point at the objects, not at the local pointers, so they stay good after this
  // function returns: the table shares ownership from the next statement on.
  Platform::TestSet set{*info,        *browser, *notifications, *adverts, *analytics,
                        *attribution, *clock,   *save,          *speech};
  // The empty braces in ninth place clear dataDirectory, so a test set installed after a desktop
  // one does not keep the user's folder.
  services = {info,        browser, notifications, adverts, analytics,
              attribution, clock,   save,          {},      speech};
  return set;
}

Services& Current() {
  // Runs once, on the first call. The returned set of references is dropped here, while the table
  // keeps the backends alive.
  static Services services = [] {
    Services made;
    MakeTestSet(made);
    return made;
  }();
  return services;
}

}  // namespace

// The table is read at each call, so code that asks again after a replacement gets the new
// service.
DeviceInfo& Platform::Info() { return *Current().info; }
Browser& Platform::WebBrowser() { return *Current().browser; }
LocalNotifications& Platform::Notifications() { return *Current().notifications; }
AdvertisingService& Platform::Adverts() { return *Current().adverts; }
AnalyticsService& Platform::Analytics() { return *Current().analytics; }
InstallAttribution& Platform::Attribution() { return *Current().attribution; }
const DeviceClock& Platform::Clock() { return *Current().clock; }
SaveStore& Platform::Save() { return *Current().save; }
Speech& Platform::Voice() { return *Current().voice; }
const std::filesystem::path& Platform::DataDirectory() { return Current().dataDirectory; }

// The getters follow these pointers without a check, so a setter must be given a real object;
// SetVoice is the one that accepts null.
void Platform::SetInfo(std::shared_ptr<DeviceInfo> service) { Current().info = std::move(service); }
void Platform::SetWebBrowser(std::shared_ptr<Browser> service) {
  Current().browser = std::move(service);
}
void Platform::SetNotifications(std::shared_ptr<LocalNotifications> service) {
  Current().notifications = std::move(service);
}
void Platform::SetAdverts(std::shared_ptr<AdvertisingService> service) {
  Current().adverts = std::move(service);
}
void Platform::SetAnalytics(std::shared_ptr<AnalyticsService> service) {
  Current().analytics = std::move(service);
}
void Platform::SetAttribution(std::shared_ptr<InstallAttribution> service) {
  Current().attribution = std::move(service);
}
void Platform::SetClock(std::shared_ptr<const DeviceClock> clock) {
  Current().clock = std::move(clock);
}
void Platform::SetSave(std::shared_ptr<SaveStore> store) { Current().save = std::move(store); }
// Null means no voice: a NoSpeech takes the place, so Voice() still has an object to return.
void Platform::SetVoice(std::shared_ptr<Speech> voice) {
  Current().voice = voice ? std::move(voice) : std::make_shared<NoSpeech>();
}

void Platform::InstallDesktop(const std::filesystem::path& dataDirectory,
                              const MonotonicClock& realClock) {
  Services& services = Current();
  auto clock = std::make_shared<SystemDeviceClock>();
  services.dataDirectory = dataDirectory;
  // The store, device id, notifications and analytics get the same folder, so overriding it moves
  // them together.
  services.save = std::make_shared<SaveStore>(dataDirectory);
  services.info = std::make_shared<DesktopDeviceInfo>(dataDirectory);
  services.browser = std::make_shared<DesktopBrowser>();
  services.notifications = std::make_shared<DesktopNotifications>(dataDirectory);
  // No advert network on the desktop: a stand-in that the game draws as a card.
  services.adverts = std::make_shared<SimulatedAdverts>(realClock);
  services.analytics = std::make_shared<FileAnalytics>(dataDirectory);
  services.attribution = std::make_shared<OrganicAttribution>();
  services.clock = clock;
  // The desktop's voice is the application's to install (Platform::SetVoice).
  services.voice = std::make_shared<NoSpeech>();
}

// Overwrites whichever set was installed, so records from an earlier test do not carry over.
Platform::TestSet Platform::InstallTest() { return MakeTestSet(Current()); }

void Platform::Pump() { Current().adverts->Pump(); }

}  // namespace engine
