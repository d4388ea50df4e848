#pragma once

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer.hpp"

namespace engine {

// Base of visible UI elements: a colour and whether the element catches pointer events.
class Graphic : public Component, public RaycastTarget {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color);
  void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }
  bool RaycastEnabled() const { return raycastTarget_; }
  void SetRaycastEnabled(bool enabled) { raycastTarget_ = enabled; }
  bool IsRaycastTarget() const override { return raycastTarget_; }

 protected:
  virtual void OnColorChanged() {}

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
