#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

// A typed event parameter: text, 64-bit integer or double.
struct AnalyticsParameter {
  std::string Name;
  std::variant<std::string, std::int64_t, double> Value;

  bool operator==(const AnalyticsParameter&) const = default;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// What the analytics bookkeeping needs of the platform: its event service and the device's
// identifier. Everything else of the game reaches the platform through the game services; this
// seam exists so the analytics code has one place to change when the platform's service does.
class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  // Checks (and repairs) what the service depends on; calls `ready` on the main thread when done.
  virtual void CheckDependencies(std::function<void()> ready) = 0;
  virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
  virtual std::string DeviceIdentifier() const = 0;
};

namespace AnalyticsPlatform {
// Not owned; null detaches (events are then only written to the log).
void Attach(AnalyticsBackend* backend);
AnalyticsBackend* Backend();
}  // namespace AnalyticsPlatform

}  // namespace game
