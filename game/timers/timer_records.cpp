#include "game/timers/timer_records.hpp"

#include <nlohmann/json.hpp>

#include "engine/save/checked_number.hpp"

namespace game {
namespace {

// About 31 years: longer than any wait a story asks for, short enough for every sum and
// product the countdown makes. The time left goes below 0 after a skip, by at most the length.
constexpr float LongestWaitSeconds = 1e9f;

float SavedLength(const nlohmann::json& json, const char* name) {
  return engine::CheckedNumberAt<float>(json, name, 0.0f, LongestWaitSeconds);
}

float SavedTimeLeft(const nlohmann::json& json, const char* name) {
  return engine::CheckedNumberAt<float>(json, name, -LongestWaitSeconds, LongestWaitSeconds);
}

}  // namespace

void to_json(nlohmann::json& json, const SaveTravelData& data) {
  json = nlohmann::json{{"TravelTag", data.TravelTag},
                        {"TravelTimeInSeconds", data.TravelTimeInSeconds},
                        {"CurrentTravelTime", data.CurrentTravelTime}};
}

void from_json(const nlohmann::json& json, SaveTravelData& data) {
  data.TravelTag = json.at("TravelTag").get<std::string>();
  data.TravelTimeInSeconds = SavedLength(json, "TravelTimeInSeconds");
  data.CurrentTravelTime = SavedTimeLeft(json, "CurrentTravelTime");
}

void to_json(nlohmann::json& json, const SaveGenericTimerData& data) {
  json = nlohmann::json{{"GenericTimerTag", data.GenericTimerTag},
                        {"GenericTimerTimeInSeconds", data.GenericTimerTimeInSeconds},
                        {"CurrentGenericTimerTime", data.CurrentGenericTimerTime}};
}

void from_json(const nlohmann::json& json, SaveGenericTimerData& data) {
  data.GenericTimerTag = json.at("GenericTimerTag").get<std::string>();
  data.GenericTimerTimeInSeconds = SavedLength(json, "GenericTimerTimeInSeconds");
  data.CurrentGenericTimerTime = SavedTimeLeft(json, "CurrentGenericTimerTime");
}

}  // namespace game
