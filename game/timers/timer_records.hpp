#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

// One journey: its route and how long it lasts. A reference record: the system keeps the
// latest journey and the queued one as shared objects.
struct TravelData {
  std::string TravelTag;
  float TravelTimeInSeconds = 0.0f;
  float CurrentTravelTime = 0.0f;  // seconds left
};

// The saved form of a journey, field for field.
struct SaveTravelData {
  std::string TravelTag;
  float TravelTimeInSeconds = 0.0f;
  float CurrentTravelTime = 0.0f;

  SaveTravelData() = default;
  explicit SaveTravelData(const TravelData& data)
      : TravelTag(data.TravelTag),
        TravelTimeInSeconds(data.TravelTimeInSeconds),
        CurrentTravelTime(data.CurrentTravelTime) {}
  TravelData ToTravelData() const { return {TravelTag, TravelTimeInSeconds, CurrentTravelTime}; }
};

// One wait of the story; the tag is saved with it and not otherwise used.
struct GenericTimerData {
  std::string GenericTimerTag;
  float GenericTimerTimeInSeconds = 0.0f;
  float CurrentGenericTimerTime = 0.0f;  // seconds left
};

struct SaveGenericTimerData {
  std::string GenericTimerTag;
  float GenericTimerTimeInSeconds = 0.0f;
  float CurrentGenericTimerTime = 0.0f;

  SaveGenericTimerData() = default;
  explicit SaveGenericTimerData(const GenericTimerData& data)
      : GenericTimerTag(data.GenericTimerTag),
        GenericTimerTimeInSeconds(data.GenericTimerTimeInSeconds),
        CurrentGenericTimerTime(data.CurrentGenericTimerTime) {}
  GenericTimerData ToGenericTimerData() const {
    return {GenericTimerTag, GenericTimerTimeInSeconds, CurrentGenericTimerTime};
  }
};

// Saved as objects with the field names; a record with a missing or mistyped field throws
// nlohmann::json::exception, which the loaders report and skip.
void to_json(nlohmann::json& json, const SaveTravelData& data);
void from_json(const nlohmann::json& json, SaveTravelData& data);
void to_json(nlohmann::json& json, const SaveGenericTimerData& data);
void from_json(const nlohmann::json& json, SaveGenericTimerData& data);

}  // namespace game
