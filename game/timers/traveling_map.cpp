/*
 * Draws a journey on its route map as two lines over the same waypoints and a marker, all placed
 * by one ratio taken from GpsSystem. InitializeTraveling builds the controllers and child nodes;
 * after that UpdateTravelingState only reads the ratio again and redraws. The first line ends and
 * the second begins at that ratio, so together they cover the whole route.
 */
#include "game/timers/traveling_map.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/timers/gps_system.hpp"

namespace game {

namespace {

constexpr float MarkerSize = 64.0f;

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

void LineController::InitializeLine(const std::vector<engine::Vec2>& points,
                                    const LineGradient& lineGradient, float startValue,
                                    float endValue) {
  list = points;
  engine::Node& node = GetNode().CreateChild("Line");
  engine::EnsureRectTransform(node).Stretch();
  node.SetAsFirstSibling();
  line = &node.AddComponent<engine::UiLine>();
  line->SetGradient(lineGradient);
  line->SetSubdivisionLength(SubdivisionLength);
  line->SetRange(startValue, endValue);
  // Default points, one per waypoint, hold the place until Draw sends the real ones at the end of
  // the set-up.
  line->SetPoints(std::vector<engine::Vec2>(list.size()));
}

// Sends points and widths again at every redraw, with one width per waypoint so that both lists
// match in length.
void LineController::PlacePoints(float lineWidth) {
  if (!line) return;
  line->SetPoints(list);
  line->SetWidths(std::vector<float>(list.size(), lineWidth));
  line->SetDefaultWidth(lineWidth);
}

void LineController::UpdateLineForward(float lineWidth, float currentValue) {
  if (!line) return;
  // The start stays as InitializeLine set it. The clamp is needed because the last countdown step
  // can overshoot: -0.5 seconds left of 10 give a progress of 1.05.
  line->SetRange(line->StartRatio(), std::clamp(currentValue, 0.0f, 1.0f));
  PlacePoints(lineWidth);
}

void LineController::UpdateLineBack(float lineWidth, float currentValue) {
  if (!line) return;
  // The mirror case: the end stays and the start moves up, so at a ratio of 1 nothing is left
  // ahead.
  line->SetRange(std::clamp(currentValue, 0.0f, 1.0f), line->EndRatio());
  PlacePoints(lineWidth);
}

// Measures by length, not by waypoint count. For (0,0), (10,0), (10,30) and ratio 0.5, 20 of 40
// units are to be walked: 10 use up the first segment, the other 10 are a third of the second,
// giving (10,10).
engine::Vec2 TravelingMap::PointAlong(const std::vector<engine::Vec2>& points, float ratio) {
  if (points.empty()) return {};
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) total += Distance(points[i - 1], points[i]);
  float left = std::clamp(ratio, 0.0f, 1.0f) * total;
  for (size_t i = 1; i < points.size(); ++i) {
    const float segment = Distance(points[i - 1], points[i]);
    // Doubled waypoints make segments of length 0; skipping them avoids a division by zero.
    if (segment > 0.0f && left <= segment) {
      const float t = left / segment;
      return {points[i - 1].x + (points[i].x - points[i - 1].x) * t,
              points[i - 1].y + (points[i].y - points[i - 1].y) * t};
    }
    left -= segment;
  }
  // Reached with a single waypoint, with waypoints that all coincide, or when rounding leaves a
  // little length over after the last segment.
  return points.back();
}

// Meant to run once per copy: a second call would add another pair of controllers and another
// marker.
void TravelingMap::InitializeTraveling() {
  currentValue = GpsSystem::CurrentTravelState();
  firstLineController = &GetNode().AddComponent<LineController>();
  secondLineController = &GetNode().AddComponent<LineController>();
  // Each line goes first among the map's children: the second (the way ahead) ends up beneath
  // the covered part.
  firstLineController->InitializeLine(list, firstLineColor, 0.0f, 0.0f);
  secondLineController->InitializeLine(list, secondLineColor, 0.0f, 1.0f);

  // A disc in the colour of the way covered, with a white core.
  engine::Node& marker = GetNode().CreateChild("Progress Marker");
  auto& transform = engine::EnsureRectTransform(marker);
  // Both anchors on one corner make the anchored position an offset from it, so Draw can use
  // waypoint coordinates directly.
  transform.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  transform.SetSizeDelta({MarkerSize, MarkerSize});
  const auto disc = markerPicture.empty()
                        ? std::nullopt
                        : engine::Resources::TryLoad<engine::PictureRef>(markerPicture);
  auto& ring = marker.AddComponent<engine::Image>();
  if (disc) ring.SetPicture(*disc);
  ring.SetColor(firstLineColor.empty() ? engine::Color::White() : firstLineColor.back().color);
  ring.SetRaycastEnabled(false);
  engine::Node& core = marker.CreateChild("Core");
  auto& coreTransform = engine::EnsureRectTransform(core);
  coreTransform.Stretch();
  // On a stretched child the size delta is added to the parent's size: 64 - 32 leaves a core 32
  // wide.
  coreTransform.SetSizeDelta({-MarkerSize / 2.0f, -MarkerSize / 2.0f});
  auto& coreDot = core.AddComponent<engine::Image>();
  if (disc) coreDot.SetPicture(*disc);
  coreDot.SetColor(engine::Color::White());
  coreDot.SetRaycastEnabled(false);
  progressMarker = &marker;
  Draw();
}

void TravelingMap::UpdateTravelingState() {
  currentValue = GpsSystem::CurrentTravelState();
  Draw();
}

void TravelingMap::Draw() {
  if (firstLineController) firstLineController->UpdateLineForward(lineWidth, currentValue);
  if (secondLineController) secondLineController->UpdateLineBack(lineWidth, currentValue);
  if (progressMarker) {
    if (auto* transform = progressMarker->GetComponent<engine::RectTransform>())
      transform->SetAnchoredPosition(PointAlong(list, currentValue));
  }
}

// Without this a clone of a map already set up would keep pointing at the source's lines and
// marker and redraw those.
void TravelingMap::RemapReferences(const engine::CloneMap& map) {
  firstLineController = map.Remap(firstLineController);
  secondLineController = map.Remap(secondLineController);
  progressMarker = map.Remap(progressMarker);
}

}  // namespace game
