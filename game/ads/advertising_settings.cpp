/*
 * Reads the advert settings from JSON, with the present value of a field as its fallback: a record
 * holding only "isTestMode" changes that field and leaves the delay at 30 seconds.
 */
#include "game/ads/advertising_settings.hpp"

#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& json, AdvertisingSettings& settings) {
  settings.useAdvertisingSystem = json.value("useAdvertisingSystem", settings.useAdvertisingSystem);
  settings.isTestMode = json.value("isTestMode", settings.isTestMode);
  settings.androidId = json.value("androidId", settings.androidId);
  settings.androidRewardedId = json.value("androidRewardedId", settings.androidRewardedId);
  settings.adLoadDelayIfLoadIsFail =
      json.value("adLoadDelayIfLoadIsFail", settings.adLoadDelayIfLoadIsFail);
}

}  // namespace game
