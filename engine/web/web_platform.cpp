/*
 * Sets up the device services for a page: the desktop set goes in first, then its clock, link
 * opener and notifications are replaced, so these setters must run after InstallDesktop.
 */
#include "engine/web/web_platform.hpp"

#include "engine/device/platform.hpp"
#include "engine/web/browser_storage.hpp"
#include "engine/web/web_services.hpp"

namespace engine::web {

void InstallWebPlatform(const std::filesystem::path& dataDirectory, const MonotonicClock& realClock,
                        std::shared_ptr<const DeviceClock> deviceClock) {
  BrowserStorage::Watch(dataDirectory);
  Platform::InstallDesktop(dataDirectory, realClock);
  Platform::SetClock(deviceClock);
  Platform::SetWebBrowser(std::make_shared<TabBrowser>());
  // The last use of the clock, so it can be moved; SetClock above needed its own copy.
  Platform::SetNotifications(std::make_shared<PageNotifications>(std::move(deviceClock)));
}

}  // namespace engine::web
