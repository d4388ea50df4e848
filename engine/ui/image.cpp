/*
 * Holds the setters for an image's picture and fill settings, which all go through one helper that
 * marks a visual change only when the stored value really differs.
 */
#include "engine/ui/image.hpp"

#include <algorithm>

namespace engine {
namespace {

template <class T>
void Assign(const Component& owner, T& field, T value) {
  if (field == value) return;
  field = std::move(value);
  owner.MarkVisualChange();
}

}  // namespace

void Image::SetPicture(PictureRef picture) { Assign(*this, picture_, std::move(picture)); }
void Image::SetType(ImageType type) { Assign(*this, type_, type); }
// Clamping comes before the comparison, so going from 1.0 to 1.5 stores nothing and marks no
// change.
void Image::SetFillAmount(float amount) {
  Assign(*this, fillAmount_, std::clamp(amount, 0.0f, 1.0f));
}
void Image::SetFillMethod(FillMethod method) { Assign(*this, fillMethod_, method); }
void Image::SetFillOrigin(FillOrigin origin) { Assign(*this, fillOrigin_, origin); }
void Image::SetFillClockwise(bool clockwise) { Assign(*this, fillClockwise_, clockwise); }
void Image::SetPreserveAspect(bool preserve) { Assign(*this, preserveAspect_, preserve); }
void Image::SetCropToFill(bool crop) { Assign(*this, cropToFill_, crop); }

}  // namespace engine
