#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {

// A text label laid out in its node's rectangle. The text may carry the tags <b>, <i> and
// <color=#RRGGBB>. Layout goes through the current TextMeasurer, so the same per-character
// positions serve hit tests, preferred sizes and the renderer.
class Label : public ComponentOf<Label, Graphic> {
 public:
  struct CharacterInfo {
    char32_t character = 0;
    bool visible = false;  // false for spaces and line breaks
    bool bold = false;
    bool italic = false;
    int line = 0;
    Rect rect;  // canvas coordinates
    // Corner colours: top left, top right, bottom right, bottom left.
    std::array<Color32, 4> vertexColors{};
  };

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // Plain text on one line of the label's present width, ended with "…" where it is cut.
  void SetTextOnOneLine(std::string_view text);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  const std::string& Font() const { return font_; }
  void SetFont(std::string font);
  bool Bold() const { return bold_; }
  void SetBold(bool bold);
  bool Italic() const { return italic_; }
  void SetItalic(bool italic);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  VerticalAlignment VerticalAlign() const { return verticalAlignment_; }
  void SetVerticalAlignment(VerticalAlignment alignment);
  bool Wrapping() const { return wrapping_; }
  void SetWrapping(bool wrapping);
  bool RichText() const { return richText_; }
  void SetRichText(bool richText);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);

  // The shown text, tags removed.
  std::string ParsedText() const;
  int LineCount() const;
  // Sizes of the laid-out text: its width on one line per paragraph, its height when
  // wrapped in the current width (or in `width`).
  float PreferredWidth() const;
  float PreferredHeight() const;
  float PreferredHeightFor(float width) const;

  // Per-character layout and colours. Vertex colours start from the label colour (or the
  // tag's colour, with the label's alpha) and may be changed one character at a time;
  // changing the text or colour, or ForceMeshUpdate, resets them.
  size_t CharacterCount() const;
  const CharacterInfo& Character(size_t index) const;
  void SetVertexColors(size_t index, const std::array<Color32, 4>& colors);
  void SetCharacterAlpha(size_t index, std::uint8_t alpha);
  void ForceMeshUpdate();

  // The style text is laid out and drawn in: the font size times the player's text scale, less
  // where the longest word would then not fit the label's width.
  TextStyle Style() const;

 protected:
  void OnColorChanged() override { ResetColors(); }

 private:
  void Invalidate();
  void EnsureCharacters() const;
  void EnsureLayout() const;
  void ResetColors();
  TextLayoutOptions Options(float width, float height) const;
  TextStyle StyleFor(float width) const;
  // At the authored size; kept until the text or the measurer changes.
  float LongestWordWidth() const;

  std::string text_;
  std::string font_;
  float fontSize_ = 36.0f;
  bool bold_ = false;
  bool italic_ = false;
  TextAlignment alignment_ = TextAlignment::Left;
  VerticalAlignment verticalAlignment_ = VerticalAlignment::Top;
  bool wrapping_ = true;
  bool richText_ = true;
  float lineSpacing_ = 1.0f;

  mutable bool charactersValid_ = false;
  mutable std::vector<StyledCharacter> styled_;
  mutable std::vector<CharacterInfo> characters_;
  mutable bool layoutValid_ = false;
  mutable Rect layoutRect_;
  mutable unsigned layoutGeneration_ = 0;
  mutable TextLayout layout_;
  // Preferred sizes are asked for many times per layout pass; they change only with the text,
  // its settings, the measurer or (for the height) the width.
  mutable bool sizesValid_ = false;
  mutable unsigned sizesGeneration_ = 0;
  mutable float preferredWidth_ = 0.0f;
  mutable float heightForWidth_ = -1.0f;
  mutable float preferredHeight_ = 0.0f;
  mutable float longestWord_ = -1.0f;
  mutable unsigned longestWordGeneration_ = 0;
};

}  // namespace engine
