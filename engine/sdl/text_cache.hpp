#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/sdl/font_set.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

// A piece of text in one face at one pixel size, as a white texture tinted when drawn, so
// colours and fades never cost a new rasterisation.
struct TextTexture {
  SDL_Texture* Texture = nullptr;
  int Width = 0;
  int Height = 0;
  int Ascent = 0;
  // Output x where each character starts, plus the end; made on first use.
  const std::vector<float>& CharacterEdges() const;

  std::string Text;
  FontStyle Style = FontStyle::Regular;
  int PixelSize = 0;
  FontSet* Fonts = nullptr;
  mutable std::vector<float> edges;
};

// Rasterised texts for one renderer, keyed by text, face and pixel size: a label drawn again
// with the same text and size reuses its textures. Entries not drawn for `idleFrames` drawn
// frames are released.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontSet& fonts, int idleFrames = 300);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  const TextTexture& Get(std::string_view text, FontStyle style, int pixelSize);
  // Call once per drawn frame.
  void EndFrame();
  void Clear();

  // How many texts were turned into textures so far (a text drawn again is not counted).
  size_t RasteriseCount() const { return rasterised_; }
  size_t Size() const { return entries_.size(); }
  FontSet& Fonts() { return fonts_; }

 private:
  struct Entry {
    TextTexture Text;
    std::uint64_t LastUsed = 0;
  };
  void Rasterise(TextTexture& text);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  int idleFrames_;
  std::uint64_t frame_ = 0;
  size_t rasterised_ = 0;
  std::unordered_map<std::string, Entry> entries_;
  std::string key_;
};

}  // namespace engine::sdl
