#include "game/timers/traveling_map.hpp"

#include <algorithm>
#include <cmath>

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
  line->SetPoints(std::vector<engine::Vec2>(list.size()));
  engine::Node& dotsNode = GetNode().CreateChild("Route Dots");
  engine::EnsureRectTransform(dotsNode).Stretch();
  dotsNode.SetAsFirstSibling();
  dotsRoot = &dotsNode;
}

void LineController::PlacePoints(float lineWidth) {
  if (!line) return;
  line->SetPoints(list);
  line->SetWidths(std::vector<float>(list.size(), lineWidth));
  line->SetDefaultWidth(lineWidth);
  PlaceDots(lineWidth);
}

void LineController::PlaceDots(float lineWidth) {
  if (!dotsRoot || !(lineWidth > 0.0f)) return;
  if (lineWidth != dotsWidth) {
    // Made again for a new width: as many dots as fit along the route at that spacing.
    for (engine::Node* dot : dots) dot->Destroy();
    dots.clear();
    dotRatios.clear();
    dotsWidth = lineWidth;
    float length = 0.0f;
    for (size_t i = 1; i < list.size(); ++i) length += Distance(list[i - 1], list[i]);
    const size_t count =
        list.size() < 2 ? 0 : static_cast<size_t>(length / (lineWidth * DotSpacing)) + 1;
    for (size_t i = 0; i < count; ++i) {
      const float ratio = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
      engine::Node& dot = dotsRoot->CreateChild("Dot");
      auto& transform = engine::EnsureRectTransform(dot);
      transform.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
      transform.SetSizeDelta({lineWidth, lineWidth});
      transform.SetAnchoredPosition(TravelingMap::PointAlong(list, ratio));
      auto& image = dot.AddComponent<engine::Image>();
      image.SetRaycastEnabled(false);
      image.SetColor(line->ColorAt(ratio));
      dots.push_back(&dot);
      dotRatios.push_back(ratio);
    }
  }
  const float from = line->StartRatio();
  const float to = line->EndRatio();
  for (size_t i = 0; i < dots.size(); ++i) {
    const bool shown = to > from && dotRatios[i] >= from && dotRatios[i] <= to;
    if (dots[i]->ActiveSelf() != shown) dots[i]->SetActive(shown);
  }
}

void LineController::UpdateLineForward(float lineWidth, float currentValue) {
  if (!line) return;
  line->SetRange(line->StartRatio(), std::clamp(currentValue, 0.0f, 1.0f));
  PlacePoints(lineWidth);
}

void LineController::UpdateLineBack(float lineWidth, float currentValue) {
  if (!line) return;
  line->SetRange(std::clamp(currentValue, 0.0f, 1.0f), line->EndRatio());
  PlacePoints(lineWidth);
}

engine::Vec2 TravelingMap::PointAlong(const std::vector<engine::Vec2>& points, float ratio) {
  if (points.empty()) return {};
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) total += Distance(points[i - 1], points[i]);
  float left = std::clamp(ratio, 0.0f, 1.0f) * total;
  for (size_t i = 1; i < points.size(); ++i) {
    const float segment = Distance(points[i - 1], points[i]);
    if (segment > 0.0f && left <= segment) {
      const float t = left / segment;
      return {points[i - 1].x + (points[i].x - points[i - 1].x) * t,
              points[i - 1].y + (points[i].y - points[i - 1].y) * t};
    }
    left -= segment;
  }
  return points.back();
}

void TravelingMap::InitializeTraveling() {
  currentValue = GpsSystem::CurrentTravelState();
  firstLineController = &GetNode().AddComponent<LineController>();
  secondLineController = &GetNode().AddComponent<LineController>();
  // Each line goes first among the map's children: the second (the way ahead) ends up beneath
  // the covered part.
  firstLineController->InitializeLine(list, firstLineColor, 0.0f, 0.0f);
  secondLineController->InitializeLine(list, secondLineColor, 0.0f, 1.0f);

  engine::Node& marker = GetNode().CreateChild("Progress Marker");
  auto& transform = engine::EnsureRectTransform(marker);
  transform.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  transform.SetSizeDelta({MarkerSize, MarkerSize});
  auto& dot = marker.AddComponent<engine::Image>();
  dot.SetColor(firstLineColor.empty() ? engine::Color::White() : firstLineColor.back().color);
  dot.SetRaycastEnabled(false);
  engine::Node& core = marker.CreateChild("Core");
  auto& coreTransform = engine::EnsureRectTransform(core);
  coreTransform.Stretch();
  coreTransform.SetSizeDelta({-MarkerSize / 2.0f, -MarkerSize / 2.0f});
  auto& coreDot = core.AddComponent<engine::Image>();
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

void TravelingMap::RemapReferences(const engine::CloneMap& map) {
  firstLineController = map.Remap(firstLineController);
  secondLineController = map.Remap(secondLineController);
  progressMarker = map.Remap(progressMarker);
}

}  // namespace game
