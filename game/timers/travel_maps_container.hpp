#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/math/vec2.hpp"
#include "game/timers/traveling_map.hpp"

namespace game {

// One authored route map of "Travel Maps/Travel Maps Container".
// A named place on a route's map: the interface text `textKey` over the point `at`.
struct MapPlaceLabel {
  std::string textKey;
  engine::Vec2 at;
};

struct TravelingMapRecord {
  std::string travelingTag;
  std::string mapPicture;  // resource path of the map picture, or empty
  std::vector<engine::Vec2> list;
  LineGradient firstLineColor;
  LineGradient secondLineColor;
  float lineWidth = 12.0f;
  std::vector<MapPlaceLabel> places;
};

// The routes of the record `wholeTravelsList`; entries that cannot be read are reported in the
// log and left out.
std::vector<TravelingMapRecord> ReadTravelingMaps(const nlohmann::json& container);
// Colour stops spread evenly from 0 to 1 ("#RRGGBB" or "#RRGGBBAA"); an unreadable colour is
// white.
LineGradient ReadLineGradient(const nlohmann::json& colours);

}  // namespace game
