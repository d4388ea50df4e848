#include "game/timers/timer_records.hpp"

#include <nlohmann/json.hpp>

namespace game {

void to_json(nlohmann::json& json, const SaveTravelData& data) {
  json = nlohmann::json{{"TravelTag", data.TravelTag},
                        {"TravelTimeInSeconds", data.TravelTimeInSeconds},
                        {"CurrentTravelTime", data.CurrentTravelTime}};
}

void from_json(const nlohmann::json& json, SaveTravelData& data) {
  data.TravelTag = json.at("TravelTag").get<std::string>();
  data.TravelTimeInSeconds = json.at("TravelTimeInSeconds").get<float>();
  data.CurrentTravelTime = json.at("CurrentTravelTime").get<float>();
}

void to_json(nlohmann::json& json, const SaveGenericTimerData& data) {
  json = nlohmann::json{{"GenericTimerTag", data.GenericTimerTag},
                        {"GenericTimerTimeInSeconds", data.GenericTimerTimeInSeconds},
                        {"CurrentGenericTimerTime", data.CurrentGenericTimerTime}};
}

void from_json(const nlohmann::json& json, SaveGenericTimerData& data) {
  data.GenericTimerTag = json.at("GenericTimerTag").get<std::string>();
  data.GenericTimerTimeInSeconds = json.at("GenericTimerTimeInSeconds").get<float>();
  data.CurrentGenericTimerTime = json.at("CurrentGenericTimerTime").get<float>();
}

}  // namespace game
