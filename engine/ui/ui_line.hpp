#pragma once

#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vec2.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

// A polyline drawn in the UI (a route on a map): points relative to the node's rectangle's
// top left, a width per point, a colour gradient along its length (multiplied by the
// graphic's colour), and a drawn range from startRatio to endRatio of its length.
// subdivisionLength > 0 adds points so that no segment is longer (for smooth gradients).
class UiLine : public ComponentOf<UiLine, Graphic> {
 public:
  struct GradientKey {
    float position;  // 0..1 along the line
    Color color;
  };
  struct LinePoint {
    Vec2 position;  // canvas coordinates
    float width;
    Color color;
  };

  UiLine() { SetRaycastEnabled(false); }

  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  // Widths per point; a missing entry uses the last one, none at all uses DefaultWidth.
  void SetWidths(std::vector<float> widths);
  void SetDefaultWidth(float width);
  void SetGradient(std::vector<GradientKey> keys);
  void SetRange(float startRatio, float endRatio);
  void SetSubdivisionLength(float length);
  float StartRatio() const { return startRatio_; }
  float EndRatio() const { return endRatio_; }

  float Length() const;
  Color ColorAt(float position) const;
  // The drawn part of the line, ready for a renderer.
  std::vector<LinePoint> VisiblePoints() const;

 private:
  float WidthAt(size_t index) const;

  std::vector<Vec2> points_;
  std::vector<float> widths_;
  float defaultWidth_ = 10.0f;
  std::vector<GradientKey> gradient_;
  float startRatio_ = 0.0f;
  float endRatio_ = 1.0f;
  float subdivisionLength_ = 0.0f;
};

}  // namespace engine
