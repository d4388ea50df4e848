#pragma once

#include <string>
#include <vector>

#include "engine/math/vec2.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui_line.hpp"

namespace game {

using LineGradient = std::vector<engine::UiLine::GradientKey>;

// One polyline of a route map through the route's points, drawn between a start and an end
// ratio of its length.
class LineController : public engine::ComponentOf<LineController> {
 public:
  static constexpr float SubdivisionLength = 100.0f;

  engine::UiLine* line = nullptr;
  std::vector<engine::Vec2> list;

  // Makes the line (a child drawn beneath the map's other children) through `points`.
  void InitializeLine(const std::vector<engine::Vec2>& points, const LineGradient& lineGradient,
                      float startValue, float endValue);
  // The covered part: drawn from its start to `currentValue`.
  void UpdateLineForward(float lineWidth, float currentValue);
  // The part still ahead: drawn from `currentValue` to its end.
  void UpdateLineBack(float lineWidth, float currentValue);

 private:
  void PlacePoints(float lineWidth);
};

// One route map: its tag, its waypoints in travel order (in the map's own units), the
// gradients of the covered and of the remaining part and the width of both lines. A copy of a
// template is set up once shown; a marker shows where the journey is.
class TravelingMap : public engine::ComponentOf<TravelingMap> {
 public:
  std::string travelingTag;
  std::vector<engine::Vec2> list;
  LineGradient firstLineColor;
  LineGradient secondLineColor;
  float lineWidth = 12.0f;
  // The round picture of the marker (tinted); without one the marker is square.
  std::string markerPicture;
  // Set up by InitializeTraveling.
  LineController* firstLineController = nullptr;
  LineController* secondLineController = nullptr;
  engine::Node* progressMarker = nullptr;
  float currentValue = 0.0f;

  const std::string& TravelingTag() const { return travelingTag; }
  void InitializeTraveling();
  // Draws the journey's current progress.
  void UpdateTravelingState();

  // The point at `ratio` (0..1) of the polyline's length.
  static engine::Vec2 PointAlong(const std::vector<engine::Vec2>& points, float ratio);

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Draw();
};

}  // namespace game
