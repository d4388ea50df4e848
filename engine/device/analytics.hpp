#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Gets the service ready; `onReady(true)` runs on the main thread once it is usable.
  virtual void Initialize(std::function<void(bool ready)> onReady) = 0;
  virtual void LogEvent(const std::string& name,
                        const std::vector<AnalyticsParameter>& parameters) = 0;
};

// Appends each event as one JSON line {"time": ..., "event": name, "parameters": {...}} to
// <data directory>/analytics.jsonl (created with mode 0600). Parameters keep their order.
class FileAnalytics : public AnalyticsService {
 public:
  explicit FileAnalytics(std::filesystem::path dataDirectory);
  void Initialize(std::function<void(bool ready)> onReady) override;
  void LogEvent(const std::string& name,
                const std::vector<AnalyticsParameter>& parameters) override;
  const std::filesystem::path& FilePath() const { return path_; }

 private:
  std::filesystem::path directory_;
  std::filesystem::path path_;
  bool failureReported_ = false;
};

// Install attribution: where the installation came from.
class InstallAttribution {
 public:
  virtual ~InstallAttribution() = default;
  virtual void Start(std::function<void(const std::string& status)> onConversion) = 0;
  virtual std::string Status() const = 0;
};

// Desktop: every installation is "organic".
class OrganicAttribution : public InstallAttribution {
 public:
  void Start(std::function<void(const std::string& status)> onConversion) override {
    if (onConversion) onConversion(Status());
  }
  std::string Status() const override { return "organic"; }
};

}  // namespace engine
