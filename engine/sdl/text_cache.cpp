/*
 * Turns strings into white textures on demand and keeps them for reuse. Get looks a text up,
 * rasterises it on a miss and stamps the entry with the current frame number; EndFrame advances
 * that number and releases entries whose stamp is too old. The cache owns the textures, so a
 * reference from Get holds until EndFrame or Clear drops its entry, and the renderer must outlive
 * the cache.
 */
#include "engine/sdl/text_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log/log.hpp"

namespace engine::sdl {

// Each edge is the width of the whole prefix, not a running sum. The bytes C3 A9 21 ("é!") stop at
// 2 and 3, giving three edges with the leading 0.
const std::vector<float>& TextTexture::CharacterEdges() const {
  if (!edges.empty() || !Fonts) return edges;
  edges.push_back(0.0f);
  size_t at = 0;
  while (at < Text.size()) {
    ++at;
    while (at < Text.size() && (static_cast<unsigned char>(Text[at]) & 0xC0) == 0x80) ++at;
    edges.push_back(static_cast<float>(
        Fonts->TextWidth(std::string_view(Text).substr(0, at), Style, PixelSize)));
  }
  return edges;
}

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts, int idleFrames)
    : renderer_(renderer), fonts_(fonts), idleFrames_(idleFrames) {}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
  for (auto& [key, entry] : entries_) {
    if (entry.Text.Texture) SDL_DestroyTexture(entry.Text.Texture);
  }
  entries_.clear();
}

const TextTexture& TextCache::Get(std::string_view text, FontStyle style, int pixelSize) {
  key_.assign(text);
  // Without the separator, "a" in style 0 at size 12 and "a0" in style 1 at size 2 would both be
  // keyed "a012".
  key_.push_back('\x1f');
  key_.push_back(static_cast<char>('0' + static_cast<int>(style)));
  key_ += std::to_string(pixelSize);
  auto found = entries_.find(key_);
  if (found == entries_.end()) {
    Entry entry;
    entry.Text.Text.assign(text);
    entry.Text.Style = style;
    entry.Text.PixelSize = pixelSize;
    entry.Text.Fonts = &fonts_;
    Rasterise(entry.Text);
    // Stored even when no texture came out, so blank or failing text is not tried again on the
    // next frame.
    found = entries_.emplace(key_, std::move(entry)).first;
  }
  found->second.LastUsed = frame_;
  return found->second.Text;
}

void TextCache::EndFrame() {
  ++frame_;
  // Sweeping on every 60th frame means that, with a limit of 300, an entry goes 301 to 360 frames
  // after its last use.
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.LastUsed > static_cast<std::uint64_t>(idleFrames_)) {
      if (it->second.Text.Texture) SDL_DestroyTexture(it->second.Text.Texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::Rasterise(TextTexture& text) {
  ++rasterised_;
  TTF_Font* font = fonts_.Get(text.Style, text.PixelSize);
  if (!font || text.Text.find_first_not_of(' ') == std::string::npos) return;
  text.Ascent = TTF_FontAscent(font);
  PrepareFontForText(font, text.Text);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended(font, text.Text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) {
    Log::Warning(std::string("A label's text could not be drawn: ") + TTF_GetError());
    return;
  }
  text.Texture = SDL_CreateTextureFromSurface(renderer_, surface);
  text.Width = surface->w;
  text.Height = surface->h;
  SDL_FreeSurface(surface);
  if (text.Texture) SDL_SetTextureBlendMode(text.Texture, SDL_BLENDMODE_BLEND);
}

}  // namespace engine::sdl
