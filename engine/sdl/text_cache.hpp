#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/sdl/font_set.hpp"
#include "engine/sdl/text_layout.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

// What a label's text becomes on screen: one white texture per layout segment, tinted when
// drawn, so that colour and fades never cost a new rasterisation.
struct RenderedSegment {
  SDL_Texture* Texture = nullptr;
  int Width = 0;   // output pixels
  int Height = 0;
  const LayoutSegment* Segment = nullptr;
};

struct RenderedText {
  TextLayout Layout;  // in canvas units
  float Scale = 1.0f;  // output pixels per canvas unit the textures were made for
  std::vector<RenderedSegment> Segments;
  std::vector<std::vector<float>> CharacterEdges;  // per segment, output x of each character's start and the end
  ~RenderedText();
};

struct TextKey {
  std::string Text;
  float FontSize = 0.0f;
  float MaxWidth = 0.0f;
  bool RichText = true;
  bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
  size_t operator()(const TextKey& key) const;
};

// Layouts by text, size, width and markup, for measuring without a renderer. Bounded: the
// least recently used layouts are dropped first.
class LayoutCache {
 public:
  explicit LayoutCache(FontSet& fonts, size_t capacity = 2048) : fonts_(fonts), capacity_(capacity) {}
  const TextLayout& Get(const TextKey& key);
  size_t LayoutCount() const { return layouts_; }
  FontSet& Fonts() { return fonts_; }

 private:
  using Entry = std::pair<TextKey, TextLayout>;
  FontSet& fonts_;
  size_t capacity_;
  std::list<Entry> order_;
  std::unordered_map<TextKey, std::list<Entry>::iterator, TextKeyHash> entries_;
  size_t layouts_ = 0;
};

// Rasterised texts for one renderer. An entry stays while it is drawn; entries not drawn for
// `idleFrames` drawn frames are released.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontSet& fonts, int idleFrames = 300);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  const RenderedText& Get(const TextKey& key, float scale);
  // Call once per drawn frame.
  void EndFrame();
  void Clear();

  // How many texts were turned into textures so far (a text drawn again is not counted).
  size_t RasteriseCount() const { return rasterised_; }
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::unique_ptr<RenderedText> Text;
    std::uint64_t LastUsed = 0;
  };
  std::unique_ptr<RenderedText> Rasterise(const TextKey& key, float scale);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  int idleFrames_;
  std::uint64_t frame_ = 0;
  size_t rasterised_ = 0;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine::sdl
