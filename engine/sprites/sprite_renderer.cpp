/*
 * Holds the shared list of sorting layer names and the paint state of sprites, and gathers a
 * scene's sprites for drawing. The setters store and call MarkPaintChange only when the value
 * really differs. Layers are kept by name in each renderer and turned into indices while
 * CollectSprites sorts, so a new name list takes effect at the next collection.
 */
#include "engine/sprites/sprite_renderer.hpp"

#include <algorithm>

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"

namespace engine {
namespace {

// The list never becomes empty, since SetNames puts "Default" in place of an empty one; index 0
// therefore always names a layer.
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}

}  // namespace

void SortingLayers::SetNames(std::vector<std::string> names) {
  LayerNames() = names.empty() ? std::vector<std::string>{"Default"} : std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

int SortingLayers::IndexOf(const std::string& name) {
  const auto& names = LayerNames();
  const auto found = std::find(names.begin(), names.end(), name);
  // An unknown name shares 0 with the first layer, so its sprites mix with that layer's by order.
  // A name listed twice resolves to its earlier place.
  return found == names.end() ? 0 : static_cast<int>(found - names.begin());
}

void SpriteRenderer::SetPicture(PictureRef picture) {
  if (picture_ == picture) return;
  picture_ = std::move(picture);
  MarkPaintChange();
}

void SpriteRenderer::SetColor(const Color& color) {
  if (color_ == color) return;
  color_ = color;
  MarkPaintChange();
}

void SpriteRenderer::SetSortingLayer(std::string layer) {
  if (sortingLayer_ == layer) return;
  sortingLayer_ = std::move(layer);
  MarkPaintChange();
}

void SpriteRenderer::SetOrderInLayer(int order) {
  if (orderInLayer_ == order) return;
  orderInLayer_ = order;
  MarkPaintChange();
}

Rect SpriteRenderer::WorldRect() const {
  const Vec2 position = GetNode().WorldPosition();
  const Vec2 scale = GetNode().WorldScale();
  const float width = static_cast<float>(picture_.width) * scale.x;
  const float height = static_cast<float>(picture_.height) * scale.y;
  // A 100 by 50 picture at scale 2 with a centred pivot on (300, 200) gives {200, 150, 200, 100}.
  return {position.x - width * pivot.x, position.y - height * pivot.y, width, height};
}

std::vector<const SpriteRenderer*> CollectSprites(const Scene& scene) {
  std::vector<const SpriteRenderer*> sprites;
  for (size_t i = 0; i < scene.RootCount(); ++i)
    for (const SpriteRenderer* sprite : scene.Root(i).GetComponentsInChildren<SpriteRenderer>())
      if (sprite->Enabled() && !sprite->Picture().Empty()) sprites.push_back(sprite);
  // The sort must be stable: sprites equal in layer and order keep the sequence in which the loop
  // above gathered them.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) {
                     const int layerA = SortingLayers::IndexOf(a->SortingLayer());
                     const int layerB = SortingLayers::IndexOf(b->SortingLayer());
                     if (layerA != layerB) return layerA < layerB;
                     return a->OrderInLayer() < b->OrderInLayer();
                   });
  return sprites;
}

}  // namespace engine
