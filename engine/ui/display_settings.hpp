#pragma once

#include "engine/math/color.hpp"

namespace engine {

// How the player wants the screen shown, for every label and every renderer.
// Text scale: labels lay out and draw at their font size times the scale, so layouts built from
// preferred sizes reflow. High contrast: renderers push each label's colour to black or white,
// whichever it is nearer, and each plain fill half-way there, nearly opaque; pictures keep theirs.
float TextScale();
// Scales below 0.5 or above 2 are held at those bounds. Every label lays out again.
void SetTextScale(float scale);
bool HighContrast();
void SetHighContrast(bool on);

// The colours as high contrast shows them (the same colour when it is off).
Color32 ShownTextColor(Color32 colour);
Color32 ShownFillColor(Color32 colour);

}  // namespace engine
