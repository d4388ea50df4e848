#pragma once

#include <filesystem>
#include <memory>

#include "engine/time/clock.hpp"

namespace engine::web {

// The device's services in a browser: the desktop set over `dataDirectory` (kept in the
// browser's database, see BrowserStorage), with links opening in a new tab and the browser's
// notifications.
void InstallWebPlatform(const std::filesystem::path& dataDirectory, const MonotonicClock& realClock,
                        std::shared_ptr<const DeviceClock> deviceClock);

}  // namespace engine::web
