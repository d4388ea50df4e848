#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/sdl/font_set.hpp"
#include "engine/sdl/letterbox.hpp"
#include "engine/sdl/picture_cache.hpp"
#include "engine/sdl/text_cache.hpp"

struct SDL_Renderer;

namespace engine {
class Scene;
class Image;
class Label;
class UiLine;
}  // namespace engine

namespace engine::sdl {

// Draws a scene with one SDL renderer: the sprites by sorting layer at the back, then every
// canvas in sorting order with its images, labels and lines, opacity groups and masks applied. The
// canvas is letter-boxed into the renderer's output; the bars are black.
class SceneRenderer {
 public:
  // `rasterFolder`: where rasterised vector pictures are kept between launches (none when empty).
  SceneRenderer(SDL_Renderer* renderer, FontSet& fonts, std::filesystem::path resources,
                const std::filesystem::path& rasterFolder = {});
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void Draw(const Scene& scene, const Letterbox& box);

  // The colour behind everything on the canvas.
  void SetBackground(const Color& colour) { background_ = colour; }
  TextCache& Texts() { return texts_; }
  PictureCache& Pictures() { return pictures_; }
  const std::filesystem::path& Resources() const { return resources_; }
  // The file a picture path names: the path under the resources with .png or .svg added,
  // or as given. Empty when none exists (said once per path in the log).
  std::filesystem::path ResolvePicture(const std::string& path);
  // How many draw calls the last frame made (to keep an eye on long lists).
  size_t LastDrawCalls() const { return drawCalls_; }

 private:
  void DrawSprites(const Scene& scene);
  void DrawImage(const Image& image, const Rect& rect, float alpha);
  void DrawLabel(const Label& label, const Rect& rect, float alpha);
  void DrawLine(const UiLine& line, float alpha);
  void ApplyClip(const Rect& clip);
  bool Visible(const Rect& rect, const Rect& clip) const;

  SDL_Renderer* renderer_;
  std::filesystem::path resources_;
  TextCache texts_;
  PictureCache pictures_;
  Letterbox box_;
  Color background_ = Color::FromBytes(24, 24, 28);
  std::map<std::string, std::filesystem::path> resolved_;
  size_t drawCalls_ = 0;
};

}  // namespace engine::sdl
