#pragma once

#include <string>

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::testing {

inline Node& MakeCanvas(Scene& scene, const std::string& name = "Canvas") {
  Node& canvas = scene.CreateNode(name);
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>();
  return canvas;
}

// A child with a fixed rectangle (x, y, width, height) relative to its parent's top left.
inline Node& MakeBox(Node& parent, const std::string& name, float x, float y, float width,
                     float height) {
  Node& node = parent.CreateChild(name);
  auto& rect = node.AddComponent<RectTransform>();
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetAnchoredPosition({x, y});
  rect.SetSizeDelta({width, height});
  return node;
}

}  // namespace engine::testing
