#pragma once

#include "engine/assets/picture_ref.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

enum class ImageType { Simple, Filled };
// How a filled image shows a part of itself: a horizontal or vertical bar, or a pie.
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: Horizontal Left/Right, Vertical Top/Bottom, Radial360 Top.
enum class FillOrigin { Left, Right, Top, Bottom };

// A picture (or a plain colour rectangle when it has none) filling the node's rectangle.
class Image : public ComponentOf<Image, Graphic> {
 public:
  const PictureRef& Picture() const { return picture_; }
  void SetPicture(PictureRef picture);
  ImageType Type() const { return type_; }
  void SetType(ImageType type);
  float FillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount);
  FillMethod Method() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  FillOrigin Origin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);
  // Keeps the picture's proportions by fitting it inside the rectangle.
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve);
  // Keeps them by filling the rectangle and cutting off what overflows it, evenly on both sides
  // (a backdrop or a card's art); for simple images.
  bool CropToFill() const { return cropToFill_; }
  void SetCropToFill(bool crop);
  // The share of the picture shown: FillAmount for filled images, else 1.
  float VisibleFraction() const { return type_ == ImageType::Filled ? fillAmount_ : 1.0f; }

 private:
  PictureRef picture_;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1.0f;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  bool cropToFill_ = false;
};

}  // namespace engine
