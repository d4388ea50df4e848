#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

enum class FontStyle { Regular, Bold, Italic, BoldItalic };
FontStyle StyleOf(bool bold, bool italic);

// The four faces of the label font (regular, bold, italic, bold italic), opened on demand at
// each pixel size asked for and kept open. Falls back to the regular face where a styled one is
// missing, and to an empty measurement where no face could be opened at all (one error line).
class FontSet {
 public:
  // Looks for the faces in `directory` (files DejaVuSans.ttf, DejaVuSans-Bold.ttf, …); an empty
  // directory means the first of the usual places that holds them.
  explicit FontSet(std::filesystem::path directory = {});
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // Nullptr when no face can be opened.
  TTF_Font* Get(FontStyle style, int pixelSize);
  bool Available();

  // Width in pixels of one line of text in the face at that size (shaped where the library can).
  int TextWidth(std::string_view utf8, FontStyle style, int pixelSize);
  // Distance between two baselines.
  int LineSkip(int pixelSize);

  const std::filesystem::path& Directory() const { return directory_; }
  // Whether text shaping (ligatures, kerning, script-aware glyph choice) is in use.
  static bool ShapingAvailable();

 private:
  std::filesystem::path directory_;
  std::map<std::pair<FontStyle, int>, TTF_Font*> fonts_;
  bool reportedMissing_ = false;
  std::string scratch_;
};

// Chooses the shaping script for a piece of text: Cyrillic when it holds Cyrillic letters.
void PrepareFontForText(TTF_Font* font, std::string_view utf8);

}  // namespace engine::sdl
