/*
 * Draws one frame of a scene through an SDL renderer, from clearing the output to the last
 * interface item. Draw stores the letterbox first, and the later steps turn canvas units into
 * output pixels through that stored box. Sprites go down first, then the interface items in list
 * order, each under its own clip. Pictures go from path to file to cached texture, and labels from
 * characters to runs to cached textures; a texture is tinted right before it is copied, because
 * several draws can share it. Resolved paths are kept between frames, while the draw count
 * restarts with each one.
 */
#include "engine/sdl/scene_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/sprites/sprite_renderer.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/display_settings.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_mesh.hpp"
#include "engine/ui/ui_line.hpp"

namespace engine::sdl {

namespace {

constexpr float Pi = 3.14159265358979f;

// Clamping first keeps the cast within a byte, and rounding turns 0.5 into 128 instead of cutting
// it to 127.
std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_FRect ToSdl(const PixelRect& rect) { return {rect.X, rect.Y, rect.Width, rect.Height}; }

void Tint(SDL_Texture* texture, const Color32& colour) {
  SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(texture, colour.a);
}

// The given alpha multiplies the colour's own, so 200 at 0.5 becomes 100; the clamp keeps the
// product within a byte.
Color32 Faded(Color32 colour, float alpha) {
  colour.a = static_cast<std::uint8_t>(
      std::lround(static_cast<float>(colour.a) * std::clamp(alpha, 0.0f, 1.0f)));
  return colour;
}

// The part of `rect` a picture of that size covers when its proportions are kept.
Rect FitInside(const Rect& rect, int width, int height) {
  // Without usable sizes there are no proportions to keep, so the whole rectangle is returned and
  // nothing is divided by zero.
  if (width <= 0 || height <= 0 || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
  // The smaller ratio is the one that fits both ways: a 200 × 100 picture in a 100 × 100 rectangle
  // scales by 0.5 to 100 × 50 and is placed 25 below the top.
  const float scale =
      std::min(rect.width / static_cast<float>(width), rect.height / static_cast<float>(height));
  const float w = static_cast<float>(width) * scale;
  const float h = static_cast<float>(height) * scale;
  return {rect.x + (rect.width - w) / 2.0f, rect.y + (rect.height - h) / 2.0f, w, h};
}

// The scale at which a picture of that size covers all of `rect`.
float CoverScale(const PixelRect& rect, int width, int height) {
  if (width <= 0 || height <= 0) return 1.0f;
  // The larger ratio leaves no gap: a 200 × 100 picture over a 100 × 100 rectangle gets max(0.5,
  // 1) = 1 and sticks out by 100 in width.
  return std::max(rect.Width / static_cast<float>(width), rect.Height / static_cast<float>(height));
}

// The middle part of a texture with the proportions of `rect`.
SDL_Rect CroppedSource(const PixelRect& rect, int width, int height) {
  if (rect.Width <= 0.0f || rect.Height <= 0.0f) return {0, 0, width, height};
  const float aspect = rect.Width / rect.Height;
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  // A texture wider than the target loses its sides, a narrower one its top and bottom: 200 × 100
  // for a square target gives a width of 100 starting at x = 50.
  if (w / h > aspect)
    w = h * aspect;
  else
    h = w / aspect;
  // At least one pixel is kept, so extreme proportions cannot round the source down to nothing.
  const int sw = std::max(1, static_cast<int>(std::lround(w)));
  const int sh = std::max(1, static_cast<int>(std::lround(h)));
  return {(width - sw) / 2, (height - sh) / 2, sw, sh};
}

}  // namespace

// The renderer is held as a plain pointer, so it has to outlive this object.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontSet& fonts,
                             std::filesystem::path resources,
                             const std::filesystem::path& rasterFolder)
    : renderer_(renderer),
      resources_(std::move(resources)),
      texts_(renderer, fonts),
      pictures_(renderer, rasterFolder) {}

std::filesystem::path SceneRenderer::ResolvePicture(const std::string& path) {
  // Misses are remembered as empty paths along with the hits. The disk is searched once per path,
  // and a file added later is not noticed by this renderer.
  if (auto found = resolved_.find(path); found != resolved_.end()) return found->second;
  std::filesystem::path file;
  std::error_code error;
  const std::filesystem::path base =
      std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : resources_ / path;
  // The order decides which file wins: a .png hides an .svg of the same name, and the path as
  // given is tried last. The extension is appended, not replaced, so "a.b" looks for "a.b.png".
  for (const char* extension : {".png", ".svg", ""}) {
    std::filesystem::path candidate = base;
    candidate += extension;
    // The overload with an error code returns false where the other would throw, so an unreadable
    // candidate just counts as not found.
    if (std::filesystem::is_regular_file(candidate, error)) {
      file = candidate;
      break;
    }
  }
  if (file.empty()) Log::Error("Picture not found: " + path);
  resolved_[path] = file;
  return file;
}

void SceneRenderer::Draw(const Scene& scene, const Letterbox& box) {
  // This has to come before any drawing, since ApplyClip and the Draw methods convert through
  // box_.
  box_ = box;
  drawCalls_ = 0;
  // The background fill below obeys the clip rectangle, so one left over from earlier must be
  // lifted first.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // The whole output is cleared to black and then only the viewport is filled, which is what
  // leaves the bars black.
  SDL_RenderClear(renderer_);
  const SDL_FRect canvas = ToSdl(box_.Viewport());
  SDL_SetRenderDrawColor(renderer_, ToByte(background_.r), ToByte(background_.g),
                         ToByte(background_.b), 255);
  SDL_RenderFillRectF(renderer_, &canvas);

  DrawSprites(scene);

  for (const UiDrawItem& item : CollectUiDrawList(scene)) {
    ApplyClip(item.clip);
    if (item.image) {
      DrawImage(*item.image, item.rect, item.alpha);
    } else if (item.label) {
      DrawLabel(*item.label, item.rect, item.alpha);
    } else if (item.line) {
      DrawLine(*item.line, item.alpha);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The caches are told that the frame is over only after the last draw that uses their textures.
  texts_.EndFrame();
  pictures_.EndFrame();
}

void SceneRenderer::DrawSprites(const Scene& scene) {
  // Sprites live in the world behind the interface; world units are canvas units.
  ApplyClip(Rect{0.0f, 0.0f, CanvasWidth, CanvasHeight});
  for (const SpriteRenderer* sprite : CollectSprites(scene)) {
    Rect rect = sprite->WorldRect();
    bool flip = sprite->flipX;
    // A negative width covers the same area from the other side and mirrors the picture: x = 100
    // with width -40 becomes x = 60 with width 40. Combined with flipX the two mirrors cancel out.
    if (rect.width < 0.0f) {
      rect.x += rect.width;
      rect.width = -rect.width;
      flip = !flip;
    }
    if (rect.height < 0.0f) {
      rect.y += rect.height;
      rect.height = -rect.height;
    }
    const Color32 colour = Color32::From(sprite->GetColor());
    // Sprites that would not show are dropped before their picture is resolved or fetched.
    if (colour.a == 0 || !Visible(rect, Rect{0.0f, 0.0f, CanvasWidth, CanvasHeight})) continue;
    const std::filesystem::path file = ResolvePicture(sprite->Picture().path);
    if (file.empty()) continue;
    const PixelRect out = box_.ToOutput(PixelRect{rect.x, rect.y, rect.width, rect.height});
    // The size is asked for in output pixels, so it follows the letterbox scale and not the canvas
    // size.
    const PictureTexture picture = pictures_.Get(file, static_cast<int>(std::lround(out.Width)),
                                                 static_cast<int>(std::lround(out.Height)));
    if (!picture.Texture) continue;
    Tint(picture.Texture, colour);
    const SDL_FRect destination = ToSdl(out);
    // The angle stays 0; this form of the copy is used for its flip argument.
    SDL_RenderCopyExF(renderer_, picture.Texture, nullptr, &destination, 0.0, nullptr,
                      flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    ++drawCalls_;
  }
}

// The comparisons are strict, so rectangles that merely touch at an edge do not count as
// overlapping.
bool SceneRenderer::Visible(const Rect& rect, const Rect& clip) const {
  if (rect.width <= 0.0f || rect.height <= 0.0f) return false;
  return rect.Right() > clip.x && rect.x < clip.Right() && rect.Bottom() > clip.y &&
         rect.y < clip.Bottom();
}

void SceneRenderer::ApplyClip(const Rect& clip) {
  const PixelRect out = box_.ToOutput(PixelRect{clip.x, clip.y, clip.width, clip.height});
  // Edges are rounded outwards so that partly covered pixels stay drawable. The size comes from
  // the rounded edges: X = 10.4 with width 5.2 gives left 10, right 16 and a width of 6, where
  // rounding the width alone could lose the last column.
  const int left = static_cast<int>(std::floor(out.X));
  const int top = static_cast<int>(std::floor(out.Y));
  const SDL_Rect rect{left, top, static_cast<int>(std::ceil(out.X + out.Width)) - left,
                      static_cast<int>(std::ceil(out.Y + out.Height)) - top};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SceneRenderer::DrawImage(const Image& image, const Rect& rect, float alpha) {
  const Color32 own = Color32::From(image.GetColor());
  // A picture keeps its own colours in high contrast; a plain fill is made plainer.
  const Color32 colour = Faded(image.Picture().Empty() ? ShownFillColor(own) : own, alpha);
  if (colour.a == 0) return;
  const float fraction = image.VisibleFraction();
  if (fraction <= 0.0f) return;

  PictureTexture picture;
  Rect target = rect;
  // Cropping is limited to Simple images; Filled ones use the source rectangle for their partial
  // fill further down.
  const bool crop = image.CropToFill() && image.Type() == ImageType::Simple;
  if (!image.Picture().Empty()) {
    const std::filesystem::path file = ResolvePicture(image.Picture().path);
    if (!file.empty()) {
      const PixelRect out = box_.ToOutput(PixelRect{rect.x, rect.y, rect.width, rect.height});
      // A cropped picture is drawn at the size that covers the rectangle, never squeezed.
      const float scale =
          crop ? CoverScale(out, image.Picture().width, image.Picture().height) : 0.0f;
      // CoverScale returns 1 when a dimension is missing, which says nothing about the picture, so
      // in that case the rectangle's own output size is requested.
      const bool sized = crop && image.Picture().width > 0 && image.Picture().height > 0;
      picture = pictures_.Get(
          file, static_cast<int>(std::lround(sized ? image.Picture().width * scale : out.Width)),
          static_cast<int>(std::lround(sized ? image.Picture().height * scale : out.Height)));
    }
    if (picture.Texture && image.PreserveAspect()) {
      // The size declared by the picture comes first and the texture's own size fills in for a
      // missing one. Since target may shrink here, the output rectangle is computed again below.
      const int w = image.Picture().width > 0 ? image.Picture().width : picture.Width;
      const int h = image.Picture().height > 0 ? image.Picture().height : picture.Height;
      target = FitInside(rect, w, h);
    }
  }
  const PixelRect out = box_.ToOutput(PixelRect{target.x, target.y, target.width, target.height});
  // Counted once for both ways out, because the pie and the rectangle each end in a single draw.
  ++drawCalls_;

  if (image.Type() == ImageType::Filled && image.Method() == FillMethod::Radial360 &&
      fraction < 1.0f) {
    // A pie from the top, turning clockwise (or not), as a fan of triangles.
    const int steps = std::max(2, static_cast<int>(std::ceil(64.0f * fraction)));
    const SDL_FPoint centre{out.X + out.Width / 2.0f, out.Y + out.Height / 2.0f};
    const SDL_Color vertexColour{colour.r, colour.g, colour.b, colour.a};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // The centre is vertex 0, so rim point s is vertex s + 1, and the triangle closed at step s
    // joins 0, s and s + 1.
    vertices.push_back({centre, vertexColour, {0.5f, 0.5f}});
    for (int s = 0; s <= steps; ++s) {
      const float turn = fraction * static_cast<float>(s) / static_cast<float>(steps);
      const float angle = (image.FillClockwise() ? 1.0f : -1.0f) * turn * 2.0f * Pi;
      // Points on the rectangle's edge along the ray from the centre, so the pie fills the corners.
      const float dx = std::sin(angle);
      const float dy = -std::cos(angle);
      // Dividing by the larger component stretches the ray to the edge of a square: at 45 degrees
      // dx = 0.707 and dy = -0.707 give a reach of 1.414, so u = 1 and v = 0, the top right
      // corner. Sine and cosine are never both near zero, so the divisor stays at 0.7 or more.
      const float reach = 1.0f / std::max(std::abs(dx), std::abs(dy));
      const float u = 0.5f + 0.5f * dx * reach;
      const float v = 0.5f + 0.5f * dy * reach;
      // The same u and v place the vertex and pick the texel, so the picture stays still while the
      // pie opens.
      vertices.push_back({{out.X + u * out.Width, out.Y + v * out.Height}, vertexColour, {u, v}});
      if (s > 0) {
        indices.push_back(0);
        indices.push_back(s);
        indices.push_back(s + 1);
      }
    }
    SDL_RenderGeometry(renderer_, picture.Texture, vertices.data(),
                       static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    return;
  }

  SDL_FRect destination = ToSdl(out);
  SDL_Rect source = crop && picture.Texture ? CroppedSource(out, picture.Width, picture.Height)
                                            : SDL_Rect{0, 0, picture.Width, picture.Height};
  if (image.Type() == ImageType::Filled && fraction < 1.0f) {
    const bool horizontal = image.Method() == FillMethod::Horizontal;
    if (horizontal) {
      // Source and destination are cut by the same fraction, so the picture is uncovered and not
      // squeezed. With a texture 100 wide at 0.3 the source is 30 wide; filling from the right
      // starts it at 70 and moves the destination so that its right edge stays put.
      const float shown = destination.w * fraction;
      source.w = static_cast<int>(std::lround(static_cast<float>(picture.Width) * fraction));
      if (image.Origin() == FillOrigin::Right) {
        destination.x += destination.w - shown;
        source.x = picture.Width - source.w;
      }
      destination.w = shown;
    } else {
      const float shown = destination.h * fraction;
      source.h = static_cast<int>(std::lround(static_cast<float>(picture.Height) * fraction));
      if (image.Origin() == FillOrigin::Bottom) {
        destination.y += destination.h - shown;
        source.y = picture.Height - source.h;
      }
      destination.h = shown;
    }
  }
  // An image with no picture, or whose texture could not be had, is drawn as a plain rectangle in
  // its colour.
  if (picture.Texture) {
    Tint(picture.Texture, colour);
    SDL_RenderCopyF(renderer_, picture.Texture, &source, &destination);
  } else {
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(renderer_, &destination);
  }
}

void SceneRenderer::DrawLine(const UiLine& line, float alpha) {
  // The mesh is built in canvas units and only its vertices are converted. They keep their order,
  // so the mesh's indices can be passed on unchanged.
  const LineMesh mesh = BuildLineMesh(line.VisiblePoints());
  if (mesh.indices.empty()) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(mesh.vertices.size());
  for (const LineMesh::Vertex& vertex : mesh.vertices) {
    const PixelPoint at = box_.ToOutput(PixelPoint{vertex.position.x, vertex.position.y});
    const Color32 colour = Faded(Color32::From(vertex.color), alpha);
    vertices.push_back({{at.X, at.Y}, {colour.r, colour.g, colour.b, colour.a}, {0.0f, 0.0f}});
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     mesh.indices.data(), static_cast<int>(mesh.indices.size()));
  ++drawCalls_;
}

void SceneRenderer::DrawLabel(const Label& label, const Rect& /*rect*/, float alpha) {
  const size_t count = label.CharacterCount();
  if (count == 0) return;
  // The size is in output pixels and is held at 1 or more, so a very small window cannot ask for a
  // font of size zero.
  const int pixelSize =
      std::max(1, static_cast<int>(std::lround(label.Style().fontSize * box_.Scale())));
  std::string text;
  std::vector<Color32> colours;
  size_t i = 0;
  while (i < count) {
    const Label::CharacterInfo& first = label.Character(i);
    // Line breaks belong to no run. Skipping them here also ensures that the inner loop takes at
    // least one character, without which i would not advance.
    if (first.character == U'\n' || first.character == U'\r') {
      ++i;
      continue;
    }
    // A run: the characters of one line in one face.
    text.clear();
    colours.clear();
    const Rect start = first.rect;
    size_t end = i;
    while (end < count) {
      const Label::CharacterInfo& c = label.Character(end);
      if (c.line != first.line || c.bold != first.bold || c.italic != first.italic ||
          c.character == U'\n' || c.character == U'\r') {
        break;
      }
      // One colour is stored per character however many bytes it takes in UTF-8, so colours are
      // indexed by character and not by byte.
      AppendUtf8(text, c.character == U'\t' ? U' ' : c.character);
      colours.push_back(ShownTextColor(c.vertexColors[0]));
      ++end;
    }
    i = end;
    // Blanks at the end of a run show nothing.
    size_t shown = colours.size();
    // A space is one byte, and tabs were turned into spaces above, so dropping a byte and a colour
    // together keeps the two in step.
    while (shown > 0 && (text.back() == ' ')) {
      text.pop_back();
      --shown;
    }
    colours.resize(shown);
    if (shown == 0) continue;

    // Colour is not part of the request; it is applied by tinting, so the same text in another
    // colour needs no other texture.
    const TextTexture& texture = texts_.Get(text, StyleOf(first.bold, first.italic), pixelSize);
    if (!texture.Texture) continue;
    const PixelPoint origin = box_.ToOutput(PixelPoint{start.x, start.y});
    // The glyphs sit in the middle of the line's height when the line is taller than the font.
    const float lineHeight = start.height * box_.Scale();
    const float top =
        origin.Y + std::max(0.0f, (lineHeight - static_cast<float>(texture.Height)) / 2.0f);

    const bool uniform = std::all_of(colours.begin(), colours.end(),
                                     [&](const Color32& c) { return c == colours[0]; });
    if (uniform) {
      const Color32 colour = Faded(colours[0], alpha);
      if (colour.a == 0) continue;
      Tint(texture.Texture, colour);
      const SDL_FRect destination{origin.X, top, static_cast<float>(texture.Width),
                                  static_cast<float>(texture.Height)};
      SDL_RenderCopyF(renderer_, texture.Texture, nullptr, &destination);
      ++drawCalls_;
      continue;
    }
    // Colours that change along the run: draw it in slices of equal colour.
    const std::vector<float>& edges = texture.CharacterEdges();
    size_t from = 0;
    while (from < shown) {
      size_t to = from + 1;
      while (to < shown && colours[to] == colours[from]) ++to;
      const Color32 colour = Faded(colours[from], alpha);
      // The end of the slice is used as an index into the edges, so a slice that has no edge there
      // is skipped.
      if (colour.a > 0 && to < edges.size()) {
        // A slice of characters 2 to 4 spans edges[2] to edges[5]. The first and last slices reach
        // out to the texture's borders, so nothing outside the outer edges is cut off.
        const float left = from == 0 ? 0.0f : edges[from];
        const float right = to == shown ? static_cast<float>(texture.Width) : edges[to];
        if (right > left) {
          Tint(texture.Texture, colour);
          // Neighbouring slices round the same edge value, so they meet without a gap or an
          // overlap, and using the rounded numbers for the destination too keeps the glyphs
          // unscaled.
          const int sourceLeft = static_cast<int>(std::lround(left));
          const int sourceRight = static_cast<int>(std::lround(right));
          const SDL_Rect source{sourceLeft, 0, sourceRight - sourceLeft, texture.Height};
          const SDL_FRect destination{origin.X + static_cast<float>(sourceLeft), top,
                                      static_cast<float>(source.w),
                                      static_cast<float>(texture.Height)};
          SDL_RenderCopyF(renderer_, texture.Texture, &source, &destination);
          ++drawCalls_;
        }
      }
      from = to;
    }
  }
}

}  // namespace engine::sdl
