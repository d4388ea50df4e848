/*
 * Stores a polyline's shape and style, and works out the points to draw on request. The setters
 * mark a paint change but compute no geometry. VisiblePoints walks the segments by distance
 * travelled, clips them to the drawn range, and asks WidthAt and ColorAt for the style at each
 * point it emits.
 */
#include "engine/ui/ui_line.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void UiLine::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  MarkPaintChange();
}

void UiLine::SetWidths(std::vector<float> widths) {
  widths_ = std::move(widths);
  MarkPaintChange();
}

void UiLine::SetDefaultWidth(float width) {
  defaultWidth_ = width;
  MarkPaintChange();
}

void UiLine::SetGradient(std::vector<GradientKey> keys) {
  // ColorAt searches the keys in ascending order and takes the first and last as the ends.
  std::sort(keys.begin(), keys.end(),
            [](const auto& a, const auto& b) { return a.position < b.position; });
  gradient_ = std::move(keys);
  MarkPaintChange();
}

void UiLine::SetRange(float startRatio, float endRatio) {
  startRatio = std::clamp(startRatio, 0.0f, 1.0f);
  endRatio = std::clamp(endRatio, 0.0f, 1.0f);
  // Compared after clamping, so setting 1.5 and then 2 as the end causes no second repaint.
  if (startRatio == startRatio_ && endRatio == endRatio_) return;
  startRatio_ = startRatio;
  endRatio_ = endRatio;
  MarkPaintChange();
}

void UiLine::SetSubdivisionLength(float length) {
  subdivisionLength_ = std::max(0.0f, length);
  MarkPaintChange();
}

float UiLine::WidthAt(size_t index) const {
  if (widths_.empty()) return defaultWidth_;
  return widths_[std::min(index, widths_.size() - 1)];
}

float UiLine::Length() const {
  float length = 0.0f;
  for (size_t i = 1; i < points_.size(); ++i) length += (points_[i] - points_[i - 1]).Length();
  return length;
}

Color UiLine::ColorAt(float position) const {
  // White leaves the graphic's own colour unchanged when there is no gradient.
  Color color = Color::White();
  if (!gradient_.empty()) {
    if (position <= gradient_.front().position)
      color = gradient_.front().color;
    else if (position >= gradient_.back().position)
      color = gradient_.back().color;
    else
      for (size_t i = 1; i < gradient_.size(); ++i) {
        if (position > gradient_[i].position) continue;
        const float span = gradient_[i].position - gradient_[i - 1].position;
        // Between keys at 0.2 and 0.6, position 0.3 gives t = 0.25.
        const float t = span > 0.0f ? (position - gradient_[i - 1].position) / span : 1.0f;
        color = Lerp(gradient_[i - 1].color, gradient_[i].color, t);
        break;
      }
  }
  return color * GetColor();
}

std::vector<UiLine::LinePoint> UiLine::VisiblePoints() const {
  std::vector<LinePoint> out;
  const float total = Length();
  // A start ratio at or past the end draws nothing. A positive total is also needed for the
  // division in emit.
  if (points_.size() < 2 || total <= 0.0f || endRatio_ <= startRatio_) return out;
  const Vec2 origin = NodeRect(GetNode()).Position();
  const float from = startRatio_ * total;
  const float to = endRatio_ * total;
  const auto emit = [&](Vec2 position, float distance, float width) {
    out.push_back({origin + position, width, ColorAt(distance / total)});
  };
  float travelled = 0.0f;
  for (size_t i = 1; i < points_.size(); ++i) {
    const Vec2 a = points_[i - 1];
    const Vec2 b = points_[i];
    const float segment = (b - a).Length();
    const float segmentStart = travelled;
    const float segmentEnd = travelled + segment;
    travelled = segmentEnd;
    // Repeated points make segments of zero length, which would divide by zero at t below.
    if (segment <= 0.0f || segmentEnd < from || segmentStart > to) continue;
    const float clipStart = std::max(from, segmentStart);
    const float clipEnd = std::min(to, segmentEnd);
    // With points at 0, 100 and 200 along the line and a range of 0.25 to 0.75, the first segment
    // is clipped to 50..100. A subdivision length of 20 then gives ceil(2.5) = 3 pieces.
    const int pieces =
        subdivisionLength_ > 0.0f
            ? std::max(1, static_cast<int>(std::ceil((clipEnd - clipStart) / subdivisionLength_)))
            : 1;
    // Later segments skip k = 0, since the previous one already emitted that shared point.
    for (int k = out.empty() ? 0 : 1; k <= pieces; ++k) {
      const float distance =
          clipStart + (clipEnd - clipStart) * static_cast<float>(k) / static_cast<float>(pieces);
      // Measured along the whole segment, not the clipped part, so changing the range does not
      // alter the taper: widths 10 to 20 give 15 halfway, wherever the drawing starts.
      const float t = (distance - segmentStart) / segment;
      emit(a + (b - a) * t, distance, WidthAt(i - 1) + (WidthAt(i) - WidthAt(i - 1)) * t);
    }
  }
  return out;
}

}  // namespace engine
