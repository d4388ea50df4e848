#pragma once

#include <string>
#include <vector>

#include "engine/assets/picture_ref.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Scene;

// The named sorting layers, drawn first to last. A renderer on an unknown layer draws with
// the first layer ("Default" until set).
class SortingLayers {
 public:
  static void SetNames(std::vector<std::string> names);
  static const std::vector<std::string>& Names();
  // Position of a layer in drawing order; 0 for an unknown name.
  static int IndexOf(const std::string& name);
};

// A picture drawn in the scene (outside the UI) at its node's world position, scaled by the
// node's world scale. World units are canvas units (x right, y down); the picture's pivot
// (fractions of its size, (0.5, 0.5) its centre) sits on the node's position.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  const PictureRef& Picture() const { return picture_; }
  void SetPicture(PictureRef picture);
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color);
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }
  const std::string& SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(std::string layer);
  int OrderInLayer() const { return orderInLayer_; }
  void SetOrderInLayer(int order);
  Vec2 pivot{0.5f, 0.5f};
  bool flipX = false;

  // Where the picture lands in world units.
  Rect WorldRect() const;

 private:
  PictureRef picture_;
  Color color_ = Color::White();
  std::string sortingLayer_ = "Default";
  int orderInLayer_ = 0;
};

// The active, enabled sprite renderers with a picture, in drawing order: by sorting layer,
// then order in layer, then scene order.
std::vector<const SpriteRenderer*> CollectSprites(const Scene& scene);

}  // namespace engine
