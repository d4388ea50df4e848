#include "engine/sdl/text_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "engine/log/log.hpp"

namespace engine::sdl {

RenderedText::~RenderedText() {
  for (auto& segment : Segments) {
    if (segment.Texture) SDL_DestroyTexture(segment.Texture);
  }
}

size_t TextKeyHash::operator()(const TextKey& key) const {
  size_t hash = std::hash<std::string>()(key.Text);
  const auto mix = [&hash](size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
  mix(std::hash<float>()(key.FontSize));
  mix(std::hash<float>()(key.MaxWidth));
  mix(key.RichText ? 1 : 0);
  return hash;
}

const TextLayout& LayoutCache::Get(const TextKey& key) {
  if (auto found = entries_.find(key); found != entries_.end()) {
    order_.splice(order_.begin(), order_, found->second);
    return found->second->second;
  }
  order_.emplace_front(key, LayOutText(fonts_, key.Text, key.FontSize, key.MaxWidth, key.RichText));
  entries_[key] = order_.begin();
  ++layouts_;
  if (order_.size() > capacity_) {
    entries_.erase(order_.back().first);
    order_.pop_back();
  }
  return order_.front().second;
}

namespace {

std::string CacheKey(const TextKey& key, float scale) {
  std::string text = key.Text;
  char suffix[96];
  std::snprintf(suffix, sizeof suffix, "\x1f%.3f\x1f%.3f\x1f%d\x1f%.4f", key.FontSize, key.MaxWidth, key.RichText ? 1 : 0,
                scale);
  text += suffix;
  return text;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts, int idleFrames)
    : renderer_(renderer), fonts_(fonts), idleFrames_(idleFrames) {}

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() { entries_.clear(); }

const RenderedText& TextCache::Get(const TextKey& key, float scale) {
  std::string cacheKey = CacheKey(key, scale);
  auto found = entries_.find(cacheKey);
  if (found == entries_.end()) {
    found = entries_.emplace(std::move(cacheKey), Entry{Rasterise(key, scale), frame_}).first;
  }
  found->second.LastUsed = frame_;
  return *found->second.Text;
}

void TextCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.LastUsed > static_cast<std::uint64_t>(idleFrames_)) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

std::unique_ptr<RenderedText> TextCache::Rasterise(const TextKey& key, float scale) {
  ++rasterised_;
  auto rendered = std::make_unique<RenderedText>();
  rendered->Layout = LayOutText(fonts_, key.Text, key.FontSize, key.MaxWidth, key.RichText);
  rendered->Scale = scale;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(key.FontSize * scale)));
  const SDL_Color white{255, 255, 255, 255};
  rendered->Segments.reserve(rendered->Layout.Segments.size());
  for (const auto& segment : rendered->Layout.Segments) {
    RenderedSegment out;
    out.Segment = &segment;
    std::vector<float> edges;
    TTF_Font* font = fonts_.Get(segment.Style, pixelSize);
    if (font && segment.Text.find_first_not_of(' ') != std::string::npos) {
      PrepareFontForText(font, segment.Text);
      if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, segment.Text.c_str(), white)) {
        out.Texture = SDL_CreateTextureFromSurface(renderer_, surface);
        out.Width = surface->w;
        out.Height = surface->h;
        SDL_FreeSurface(surface);
        if (out.Texture) SDL_SetTextureBlendMode(out.Texture, SDL_BLENDMODE_BLEND);
      } else {
        Log::Warning(std::string("A label's text could not be drawn: ") + TTF_GetError());
      }
      // Where each character starts, for colours given per character.
      edges.push_back(0.0f);
      size_t at = 0;
      while (at < segment.Text.size()) {
        ++at;
        while (at < segment.Text.size() && (static_cast<unsigned char>(segment.Text[at]) & 0xC0) == 0x80) ++at;
        edges.push_back(static_cast<float>(fonts_.TextWidth(std::string_view(segment.Text).substr(0, at),
                                                            segment.Style, pixelSize)));
      }
    }
    rendered->Segments.push_back(out);
    rendered->CharacterEdges.push_back(std::move(edges));
  }
  return rendered;
}

}  // namespace engine::sdl
