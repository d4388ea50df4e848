/*
 * Turns each event into one line of JSON and appends it to a file in the data directory. A failed
 * write drops the event and is logged once until a write succeeds again.
 */
#include "engine/device/analytics.hpp"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/files/atomic_file.hpp"
#include "engine/log/log.hpp"

namespace engine {

FileAnalytics::FileAnalytics(std::filesystem::path dataDirectory)
    : directory_(std::move(dataDirectory)), path_(directory_ / "analytics.jsonl") {}

void FileAnalytics::Initialize(std::function<void(bool ready)> onReady) {
  if (onReady) onReady(true);
}

void FileAnalytics::LogEvent(const std::string& name,
                             const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // A repeated parameter name keeps its first position and takes the last value.
  for (const AnalyticsParameter& parameter : parameters)
    std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
  nlohmann::ordered_json line;
  line["time"] = static_cast<std::int64_t>(std::time(nullptr));
  line["event"] = name;
  line["parameters"] = std::move(values);
  // An indent of -1 keeps the object on one line, and the replace handler substitutes invalid
  // UTF-8 where the default would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Status written = CreatePrivateDirectories(directory_);
  if (written) written = AppendPrivateLine(path_, text);
  if (written) {
    failureReported_ = false;
    return;
  }
  if (!failureReported_) {
    Log::Error(LogCategory::Files, "Analytics events cannot be written to " + path_.string() +
                                       " (" + written.Error() + ")");
    failureReported_ = true;
  }
}

}  // namespace engine
