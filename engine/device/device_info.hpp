#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // A stable identifier of this installation.
  virtual std::string DeviceId() const = 0;
  // The application's version text.
  virtual std::string VersionText() const = 0;
};

// The project version compiled into the engine.
std::string ProjectVersion();

// A random identifier made on first use and kept in <data directory>/device_id (mode 0600).
// When the folder cannot be written the identifier lasts for this run only.
class DesktopDeviceInfo : public DeviceInfo {
 public:
  explicit DesktopDeviceInfo(std::filesystem::path dataDirectory);
  std::string DeviceId() const override { return id_; }
  std::string VersionText() const override { return ProjectVersion(); }

 private:
  std::string id_;
};

}  // namespace engine
