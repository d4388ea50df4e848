// Every journey's route runs along the streets of its map picture (the white bands, the bridge)
// from its start mark to its end mark (or the building a mark stands on), never across a block.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/rect.hpp"
#include "game/timers/travel_maps_container.hpp"

namespace {

const std::filesystem::path kResources = PARLOWEN_RESOURCES_DIR;

struct Disc {
  float x, y, r;
};

// Filled by `ReadMap` and queried by `OnAWay`. Besides streets and the bridge, `ways` also
// receives the buildings that lie under a mark.
struct MapPicture {
  std::vector<engine::Rect> ways;  // the streets and the bridge
  std::vector<Disc> marks;         // the start and end marks
};

float Attribute(const std::string& element, const char* name) {
  // The word boundary keeps a search for "x" from matching inside "cx". An attribute that is
  // absent reads as 0.
  const std::regex pattern(std::string("\\b") + name + "=\"([-0-9.]+)\"");
  std::smatch match;
  return std::regex_search(element, match, pattern) ? std::stof(match[1]) : 0.0f;
}

MapPicture ReadMap(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  MapPicture map;
  std::vector<engine::Rect> buildings;
  const std::regex element("<(rect|circle)[^>]*>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
       it != std::sregex_iterator(); ++it) {
    const std::string e = it->str();
    // Ways are recognised by their exact fill text, so recolouring a street in the picture turns
    // it into a building here.
    const bool street = e.find("fill=\"#ffffff\"") != std::string::npos;
    const bool bridge = e.find("fill=\"#9a8f85\"") != std::string::npos;
    const engine::Rect rect{Attribute(e, "x"), Attribute(e, "y"), Attribute(e, "width"),
                            Attribute(e, "height")};
    if ((*it)[1] == "rect") (street || bridge ? map.ways : buildings).push_back(rect);
    // Circles with a radius below 30 are not taken as marks.
    if ((*it)[1] == "circle" && Attribute(e, "r") >= 30.0f)
      map.marks.push_back({Attribute(e, "cx"), Attribute(e, "cy"), Attribute(e, "r")});
  }
  // The place a route starts or ends at: the building under a mark (not the whole ground).
  for (const engine::Rect& building : buildings) {
    // A rectangle is skipped as ground only when both sides reach 1000; one of 1200 by 200 still
    // counts as a building.
    if (building.width >= 1000.0f && building.height >= 1000.0f) continue;
    // Runs after the whole picture is read, because a mark may be drawn later than the building
    // under it. A building under two marks is added twice, which does not change the answer of
    // `OnAWay`.
    for (const Disc& mark : map.marks)
      if (mark.x >= building.x && mark.x <= building.Right() && mark.y >= building.y &&
          mark.y <= building.Bottom())
        map.ways.push_back(building);
  }
  return map;
}

// Edges count as inside, so a point on the border between two touching streets passes.
bool OnAWay(const MapPicture& map, engine::Vec2 p) {
  for (const engine::Rect& way : map.ways)
    if (p.x >= way.x && p.x <= way.Right() && p.y >= way.y && p.y <= way.Bottom()) return true;
  for (const Disc& mark : map.marks)
    if (std::hypot(p.x - mark.x, p.y - mark.y) <= mark.r) return true;
  return false;
}

TEST(RoutesFollowStreets, EveryPointOfEveryRouteLiesOnAStreetOfItsMap) {
  std::ifstream in(kResources / "Travel Maps" / "Travel Maps Container.json");
  ASSERT_TRUE(in) << "no travel maps";
  const auto routes = game::ReadTravelingMaps(nlohmann::json::parse(in));
  ASSERT_FALSE(routes.empty());
  for (const game::TravelingMapRecord& route : routes) {
    SCOPED_TRACE(route.travelingTag);
    const MapPicture map = ReadMap(kResources / (route.mapPicture + ".svg"));
    // Also catches a picture that could not be opened: `ReadMap` then sees an empty text and
    // returns no ways.
    ASSERT_FALSE(map.ways.empty()) << route.mapPicture;
    ASSERT_GE(route.list.size(), 2u);
    for (size_t i = 1; i < route.list.size(); ++i) {
      const engine::Vec2 a = route.list[i - 1];
      const engine::Vec2 b = route.list[i];
      // Samples the leg about every 10 units: a length of 95 gives 9 steps of roughly 10.6. The
      // minimum of 1 prevents a division by zero on legs shorter than 10.
      const int steps = std::max(1, static_cast<int>((b - a).Length() / 10.0f));
      // Both ends are included, so each corner between two legs is tested with either leg.
      for (int s = 0; s <= steps; ++s) {
        const engine::Vec2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
        EXPECT_TRUE(OnAWay(map, p))
            << "leg " << i << " leaves the streets at " << p.x << ", " << p.y;
      }
    }
  }
}

}  // namespace
