/*
 * Opens SDL_ttf fonts on demand and measures text with them. Get is the centre: it starts the
 * library if needed, opens the file for a style at a pixel size and keeps the result in a map
 * until the set is destroyed. Availability, text width and line distance all go through it, so
 * measuring can be what first opens a font. PrepareFontForText puts direction and script on the
 * font itself, so it has to run again before each text that uses that font.
 */
#include "engine/sdl/font_set.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/log/log.hpp"

namespace engine::sdl {

namespace {

// Indexed by the numeric value of FontStyle, so both orders must match. Entry 0 is also the
// fallback face and the file the directory search probes for.
constexpr const char* FaceFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                     "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

std::filesystem::path FindFontDirectory() {
  if (const char* fromEnvironment = std::getenv("PARLOWEN_FONT_DIR")) {
    if (*fromEnvironment) return fromEnvironment;
  }
  const std::filesystem::path candidates[] = {
      "/usr/share/fonts/truetype/dejavu",
      "/usr/share/fonts/dejavu",
      "/usr/share/fonts/TTF",
      "/usr/local/share/fonts",
  };
  // With an error code, an unreadable folder counts as not found instead of throwing.
  std::error_code error;
  for (const auto& candidate : candidates) {
    if (std::filesystem::exists(candidate / FaceFiles[0], error)) return candidate;
  }
  // Even with no match a path comes back, which Get can then name in its error line.
  return candidates[0];
}

bool EnsureTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("Text rendering could not start: ") + TTF_GetError());
    return false;
  }
  // Fonts outlive any one FontSet; the library is released at process exit.
  std::atexit([] {
    if (TTF_WasInit() > 0) TTF_Quit();
  });
  return true;
}

[[maybe_unused]] bool HasCyrillic(std::string_view utf8) {
  // Cyrillic letters U+0400..U+04FF start with the lead bytes 0xD0..0xD3.
  return std::any_of(utf8.begin(), utf8.end(), [](char c) {
    // A plain char may be signed, and a negative value would never reach 0xD0. U+0416 is encoded
    // as D0 96: the first byte matches, while continuation bytes (0x80 to 0xBF) cannot.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xD0 && byte <= 0xD3;
  });
}

}  // namespace

FontStyle StyleOf(bool bold, bool italic) {
  if (bold && italic) return FontStyle::BoldItalic;
  if (bold) return FontStyle::Bold;
  if (italic) return FontStyle::Italic;
  return FontStyle::Regular;
}

FontSet::FontSet(std::filesystem::path directory)
    : directory_(directory.empty() ? FindFontDirectory() : std::move(directory)) {}

FontSet::~FontSet() {
  // Once the library has shut down, its fonts must no longer be closed.
  if (TTF_WasInit() <= 0) return;
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
}

bool FontSet::ShapingAvailable() {
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
  // Built with HarfBuzz when it reports a version of it.
  int major = 0, minor = 0, patch = 0;
  TTF_GetHarfBuzzVersion(&major, &minor, &patch);
  return major > 0 || minor > 0 || patch > 0;
#else
  return false;
#endif
}

TTF_Font* FontSet::Get(FontStyle style, int pixelSize) {
  pixelSize = std::max(1, pixelSize);
  const auto key = std::make_pair(style, pixelSize);
  // A stored null is a hit too: a face that failed to open is not looked for on disk again.
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  if (!EnsureTtf()) return fonts_[key] = nullptr;

  const auto path = directory_ / FaceFiles[static_cast<int>(style)];
  TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixelSize);
  if (!font && style != FontStyle::Regular) {
    // No styled face: let the library slant or embolden the regular one.
    font = TTF_OpenFont((directory_ / FaceFiles[0]).string().c_str(), pixelSize);
    if (font) {
      const bool bold = style == FontStyle::Bold || style == FontStyle::BoldItalic;
      const bool italic = style == FontStyle::Italic || style == FontStyle::BoldItalic;
      TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    }
  }
  if (!font && !reportedMissing_) {
    reportedMissing_ = true;
    Log::Error("Label font not found: " + path.string() + " (" + TTF_GetError() + ")");
  }
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_[key] = font;
  return font;
}

bool FontSet::Available() { return Get(FontStyle::Regular, 16) != nullptr; }

int FontSet::TextWidth(std::string_view utf8, FontStyle style, int pixelSize) {
  if (utf8.empty()) return 0;
  TTF_Font* font = Get(style, pixelSize);
  if (!font) return 0;
  PrepareFontForText(font, utf8);
  // SDL_ttf needs a terminating zero, which a string_view does not promise. The member string
  // keeps its capacity between calls.
  scratch_.assign(utf8);
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font, scratch_.c_str(), &width, &height) != 0) return 0;
  return width;
}

int FontSet::LineSkip(int pixelSize) {
  TTF_Font* font = Get(FontStyle::Regular, pixelSize);
  // Without a font, lines still advance by the pixel size, at least 1, so they do not collapse
  // onto each other.
  if (!font) return std::max(1, pixelSize);
  return TTF_FontLineSkip(font);
}

void PrepareFontForText(TTF_Font* font, std::string_view utf8) {
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
  static const bool shaping = FontSet::ShapingAvailable();
  if (!font || !shaping) return;
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  // One Cyrillic letter is enough to shape the whole text as Cyrillic.
  TTF_SetFontScriptName(font, HasCyrillic(utf8) ? "Cyrl" : "Latn");
#else
  (void)font;
  (void)utf8;
#endif
}

}  // namespace engine::sdl
