#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

// The authored advert settings ("Advertising System/Settings").
struct AdvertisingSettings {
  static constexpr const char* ResourcePath = "Advertising System/Settings";

  bool useAdvertisingSystem = false;
  bool isTestMode = true;
  std::string androidId;
  std::string androidRewardedId;
  float adLoadDelayIfLoadIsFail = 30.0f;
};

// Missing fields keep their defaults; a field of the wrong kind throws nlohmann::json::exception.
void from_json(const nlohmann::json& json, AdvertisingSettings& settings);

}  // namespace game
