#pragma once

#include <string>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {
class Node;
class Scene;
class Image;
class Label;
class Button;
}  // namespace engine

namespace parlowen {

// Small helpers for building UI in code: a node placed at a rectangle of its parent (canvas
// units from the parent's top left), with an image, a label or a button on it.
engine::Node& PlacedNode(engine::Node& parent, std::string name, const engine::Rect& rect);
engine::Node& StretchedNode(engine::Node& parent, std::string name);
engine::Image& AddImage(engine::Node& node, const engine::Color& colour);
engine::Label& AddLabel(engine::Node& node, std::string text, float fontSize,
                        const engine::Color& colour,
                        engine::TextAlignment alignment = engine::TextAlignment::Left);
// A coloured button with a centred caption.
engine::Button& AddButton(engine::Node& parent, std::string name, const engine::Rect& rect,
                          std::string caption, const engine::Color& colour);
// A root node with a canvas covering the reference canvas.
engine::Node& CreateCanvasRoot(engine::Scene& scene, std::string name, int sortingOrder = 0);

}  // namespace parlowen
