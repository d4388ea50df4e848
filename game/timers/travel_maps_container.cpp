/*
 * Turns parsed JSON into route map records, keeping damage as small as it can. A bad colour costs
 * only that colour, a bad route only that route, and a container without its list gives an empty
 * result. ReadTravelingMaps passes both line colours of a route through ReadLineGradient.
 */
#include "game/timers/travel_maps_container.hpp"

#include <nlohmann/json.hpp>

#include "engine/log/log.hpp"
#include "engine/math/color.hpp"

namespace game {

LineGradient ReadLineGradient(const nlohmann::json& colours) {
  LineGradient gradient;
  if (!colours.is_array()) return gradient;
  const size_t count = colours.size();
  for (size_t i = 0; i < count; ++i) {
    const nlohmann::json& entry = colours[i];
    // The type is tested first: get on a non-string would throw and cost the caller the whole
    // route.
    const auto colour =
        entry.is_string() ? engine::Color::FromHex(entry.get<std::string>()) : std::nullopt;
    // Three colours land at 0, 0.5 and 1; a single one sits at 0, which avoids dividing by zero.
    const float position = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    gradient.push_back({position, colour.value_or(engine::Color::White())});
  }
  return gradient;
}

std::vector<TravelingMapRecord> ReadTravelingMaps(const nlohmann::json& container) {
  std::vector<TravelingMapRecord> maps;
  const auto list = container.is_object() ? container.find("wholeTravelsList") : container.end();
  if (!container.is_object() || list == container.end() || !list->is_array()) {
    engine::Log::Error("Travel maps: the container has no list \"wholeTravelsList\"");
    return maps;
  }
  for (const nlohmann::json& entry : *list) {
    try {
      // Filled locally and appended last, so an exception halfway leaves no partial route in the
      // result. Fields read with `at` are required; those read with `value` may be missing.
      TravelingMapRecord map;
      map.travelingTag = entry.at("travelingTag").get<std::string>();
      map.mapPicture = entry.value("mapPicture", std::string());
      for (const nlohmann::json& point : entry.at("list"))
        map.list.push_back({point.at(0).get<float>(), point.at(1).get<float>()});
      map.firstLineColor = ReadLineGradient(entry.value("firstLineColor", nlohmann::json::array()));
      map.secondLineColor =
          ReadLineGradient(entry.value("secondLineColor", nlohmann::json::array()));
      // A missing width keeps the record's own default, while one of the wrong type throws and
      // drops the route.
      map.lineWidth = entry.value("lineWidth", map.lineWidth);
      for (const nlohmann::json& place : entry.value("places", nlohmann::json::array()))
        map.places.push_back(
            {place.at("text").get<std::string>(),
             {place.at("at").at(0).get<float>(), place.at("at").at(1).get<float>()}});
      maps.push_back(std::move(map));
    } catch (const nlohmann::json::exception& error) {
      engine::Log::Error(
          engine::LogCategory::Content,
          std::string("Travel maps: a route map cannot be read and is left out: ") + error.what());
    }
  }
  return maps;
}

}  // namespace game
