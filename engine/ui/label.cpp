/*
 * Turns label text into placed, coloured characters through caches filled on demand. ParseRichText
 * makes styled_ from the text, characters_ runs parallel to it by index, and LayOutText gives each
 * character its rectangle and line. Changing the text or a layout setting only drops caches and
 * marks a visual change; the const getters call EnsureCharacters or EnsureLayout before they read.
 * Results that depend on measured advances also keep the TextMeasurerGeneration they were made
 * with, so a new measurer outdates them.
 */
#include "engine/ui/label.hpp"

#include <algorithm>

#include "engine/scene/node.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/display_settings.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

template <class T>
bool Change(T& field, T value) {
  if (field == value) return false;
  field = std::move(value);
  return true;
}

}  // namespace

void Label::SetText(std::string text) {
  if (Change(text_, std::move(text))) Invalidate();
}
// The cut is made once, for the width the node has now. Only the cut string is stored, so widening
// the node later does not bring the rest back.
void Label::SetTextOnOneLine(std::string_view text) {
  SetText(FitOnOneLine(text, Style(), NodeRect(GetNode()).width, GetTextMeasurer()));
}
void Label::SetRichText(bool richText) {
  if (Change(richText_, richText)) Invalidate();
}
// Bold and italic are merged into every CharacterInfo, so a change needs the characters rebuilt,
// which also resets their vertex colours.
void Label::SetBold(bool bold) {
  if (Change(bold_, bold)) Invalidate();
}
void Label::SetItalic(bool italic) {
  if (Change(italic_, italic)) Invalidate();
}

// Unlike Invalidate, these setters leave charactersValid_ alone: the parsed characters do not
// depend on these settings, and vertex colours set one by one survive the change.
#define PARLOWEN_LABEL_LAYOUT_SETTER(Name, field, Type) \
  void Label::Name(Type value) {                        \
    if (!Change(field, std::move(value))) return;       \
    layoutValid_ = false;                               \
    longestWord_ = -1.0f;                               \
    sizesValid_ = false;                                \
    MarkVisualChange();                                 \
  }
PARLOWEN_LABEL_LAYOUT_SETTER(SetFontSize, fontSize_, float)
PARLOWEN_LABEL_LAYOUT_SETTER(SetFont, font_, std::string)
PARLOWEN_LABEL_LAYOUT_SETTER(SetAlignment, alignment_, TextAlignment)
PARLOWEN_LABEL_LAYOUT_SETTER(SetVerticalAlignment, verticalAlignment_, VerticalAlignment)
PARLOWEN_LABEL_LAYOUT_SETTER(SetWrapping, wrapping_, bool)
PARLOWEN_LABEL_LAYOUT_SETTER(SetLineSpacing, lineSpacing_, float)
#undef PARLOWEN_LABEL_LAYOUT_SETTER

void Label::Invalidate() {
  charactersValid_ = false;
  longestWord_ = -1.0f;
  layoutValid_ = false;
  sizesValid_ = false;
  MarkVisualChange();
}

void Label::EnsureCharacters() const {
  if (charactersValid_) return;
  styled_ = ParseRichText(text_, richText_);
  characters_.assign(styled_.size(), CharacterInfo{});
  for (size_t i = 0; i < styled_.size(); ++i) {
    const char32_t c = styled_[i].character;
    characters_[i].character = c;
    characters_[i].visible = c != U' ' && c != U'\n' && c != U'\t' && c != U'\r';
    characters_[i].bold = bold_ || styled_[i].bold;
    characters_[i].italic = italic_ || styled_[i].italic;
  }
  charactersValid_ = true;
  layoutValid_ = false;
  // Must follow charactersValid_ = true, since ResetColors returns at once while the characters
  // are stale.
  const_cast<Label*>(this)->ResetColors();
}

void Label::ResetColors() {
  if (!charactersValid_) return;
  const Color& base = GetColor();
  for (size_t i = 0; i < characters_.size(); ++i) {
    // A tag's colour keeps its own alpha times the label's: 0.5 in the tag and 0.5 on the label
    // give 0.25, so fading the label fades tagged text too.
    const Color color =
        styled_[i].color ? styled_[i].color->WithAlpha(styled_[i].color->a * base.a) : base;
    characters_[i].vertexColors.fill(Color32::From(color));
  }
}

TextLayoutOptions Label::Options(float width, float height) const {
  TextLayoutOptions options;
  // A width of 0 means none was given, as from PreferredWidth; the text scale is then limited by
  // the node's own width.
  options.style = StyleFor(width > 0.0f ? width : NodeRect(GetNode()).width);
  options.width = width;
  options.height = height;
  options.wrap = wrapping_;
  options.alignment = alignment_;
  options.verticalAlignment = verticalAlignment_;
  options.lineSpacing = lineSpacing_;
  return options;
}

TextStyle Label::Style() const { return StyleFor(NodeRect(GetNode()).width); }

TextStyle Label::StyleFor(float width) const {
  float scale = TextScale();
  // A larger size never breaks a word: a label whose longest word would not fit grows less.
  if (scale > 1.0f && width > 0.0f) {
    const float word = LongestWordWidth();
    // A little room to spare: measured advances and drawn glyphs differ by a pixel or two.
    constexpr float Room = 0.95f;
    // With scale 1.5, width 200 and a longest word of 160, 240 exceeds 190, so the scale drops to
    // 190 / 160 = 1.1875. It never drops below 1 here, so a word too wide at the authored size
    // still overflows.
    if (word * scale > width * Room) scale = std::max(1.0f, width * Room / word);
  }
  return {font_, fontSize_ * scale, bold_, italic_};
}

// Measures with the unscaled fontSize_ because StyleFor needs the result to choose the scale;
// calling Style() here would recurse without end.
float Label::LongestWordWidth() const {
  EnsureCharacters();
  // A negative value means not measured yet; 0 is a valid result, as for empty text.
  if (longestWordGeneration_ == TextMeasurerGeneration() && longestWord_ >= 0.0f)
    return longestWord_;
  const TextMeasurer& measurer = GetTextMeasurer();
  float longest = 0.0f, word = 0.0f;
  for (const StyledCharacter& c : styled_) {
    if (c.character == U' ' || c.character == U'\n' || c.character == U'\t') {
      word = 0.0f;
      continue;
    }
    word += measurer.Advance(c.character, {font_, fontSize_, bold_ || c.bold, italic_ || c.italic});
    longest = std::max(longest, word);
  }
  longestWord_ = longest;
  longestWordGeneration_ = TextMeasurerGeneration();
  return longest;
}

void Label::EnsureLayout() const {
  EnsureCharacters();
  const Rect rect = NodeRect(GetNode());
  // The rectangle is compared because moving or resizing the node does not call Invalidate. A mere
  // move counts as well, since the character rectangles below are stored in canvas coordinates.
  if (layoutValid_ && rect == layoutRect_ && layoutGeneration_ == TextMeasurerGeneration()) return;
  layout_ = LayOutText(styled_, Options(rect.width, rect.height), GetTextMeasurer());
  layoutRect_ = rect;
  layoutGeneration_ = TextMeasurerGeneration();
  layoutValid_ = true;
  for (size_t i = 0; i < characters_.size(); ++i) {
    const Rect& local = layout_.characterRects[i];
    characters_[i].rect = {rect.x + local.x, rect.y + local.y, local.width, local.height};
    characters_[i].line = layout_.characterLines[i];
  }
}

std::string Label::ParsedText() const {
  EnsureCharacters();
  std::string out;
  for (const StyledCharacter& c : styled_) AppendUtf8(out, c.character);
  return out;
}

int Label::LineCount() const {
  EnsureLayout();
  return layout_.lineCount;
}

float Label::PreferredWidth() const {
  EnsureCharacters();
  if (!sizesValid_ || sizesGeneration_ != TextMeasurerGeneration()) {
    TextLayoutOptions options = Options(0.0f, 0.0f);
    options.wrap = false;
    preferredWidth_ = LayOutText(styled_, options, GetTextMeasurer()).contentWidth;
    // Drops the cached height along with the width, so PreferredHeightFor measures again even for
    // the same width.
    heightForWidth_ = -1.0f;
    sizesGeneration_ = TextMeasurerGeneration();
    sizesValid_ = true;
  }
  return preferredWidth_;
}

float Label::PreferredHeight() const { return PreferredHeightFor(NodeRect(GetNode()).width); }

float Label::PreferredHeightFor(float width) const {
  PreferredWidth();  // validates the cache
  // Only the last width asked for is remembered; alternating between two widths lays the text out
  // each time.
  if (heightForWidth_ != width) {
    preferredHeight_ = LayOutText(styled_, Options(width, 0.0f), GetTextMeasurer()).contentHeight;
    heightForWidth_ = width;
  }
  return preferredHeight_;
}

size_t Label::CharacterCount() const {
  EnsureCharacters();
  return characters_.size();
}

// Throws std::out_of_range for a bad index, while the colour setters below ignore one. The
// reference points into characters_, which is refilled after a text change.
const Label::CharacterInfo& Label::Character(size_t index) const {
  EnsureLayout();
  return characters_.at(index);
}

void Label::SetVertexColors(size_t index, const std::array<Color32, 4>& colors) {
  EnsureCharacters();
  if (index >= characters_.size() || characters_[index].vertexColors == colors) return;
  characters_[index].vertexColors = colors;
  MarkPaintChange();
}

// Keeps the red, green and blue of each corner, and goes through SetVertexColors so that an
// unchanged alpha causes no repaint.
void Label::SetCharacterAlpha(size_t index, std::uint8_t alpha) {
  EnsureCharacters();
  if (index >= characters_.size()) return;
  auto colors = characters_[index].vertexColors;
  for (Color32& color : colors) color.a = alpha;
  SetVertexColors(index, colors);
}

void Label::ForceMeshUpdate() {
  EnsureCharacters();
  // Needed when the characters were already valid, as EnsureCharacters then returns without
  // touching the colours.
  ResetColors();
  layoutValid_ = false;
  MarkVisualChange();
}

}  // namespace engine
