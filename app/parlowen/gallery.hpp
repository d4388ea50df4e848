#pragma once

#include <filesystem>

namespace engine {
class Scene;
}

namespace parlowen {

// Pictures the gallery shows, written to a private temporary folder and removed with it, so
// the gallery needs no built content.
class GalleryAssets {
 public:
  GalleryAssets();
  ~GalleryAssets();
  GalleryAssets(const GalleryAssets&) = delete;
  GalleryAssets& operator=(const GalleryAssets&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path Svg() const { return folder_ / "badge.svg"; }
  std::filesystem::path Png() const { return folder_ / "stripes.png"; }

 private:
  std::filesystem::path folder_;
};

// A scene with every kind of widget the game uses, to check the drawing by eye: pictures (PNG
// and SVG, tinted, filled three ways), labels (Cyrillic, wrapping, alignment, rich text,
// colours per character), buttons, a scroll view with a long list, row and column layouts,
// opacity groups and sprites on sorting layers behind the interface.
void BuildGallery(engine::Scene& scene, const GalleryAssets& assets);

}  // namespace parlowen
