#pragma once

#include <functional>

namespace game {

// What the game asks of the device while it runs.
struct DeviceSettings {
  int SleepTimeout = -1;  // the screen never dims or sleeps
  int TargetFrameRate = 60;
  int VSyncCount = 0;  // vertical sync off

  bool operator==(const DeviceSettings&) const = default;
};

// Once per process, hands the game's device settings to the platform.
class DefaultSettingsSetter {
 public:
  static void Initialize();
  static bool IsInitialized();
  // Another receiver of the settings than the process's application settings, which the
  // window backend honours (tests).
  static void SetApplier(std::function<void(const DeviceSettings&)> applier);
  static const DeviceSettings& Settings();

  static void ResetForTests();
};

}  // namespace game
