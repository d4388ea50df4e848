/*
 * Turns label markup into styled runs in one scan from left to right. At a '<' the parser tries
 * the text up to the next '>' as a tag; a tag that takes effect is consumed, otherwise the '<'
 * goes into the output like any other character and the scan moves on by one. Open tags live in
 * two depth counters and a colour stack, which decide whether a character continues the last run
 * or starts a new one. Stripping joins the texts of the same parse, so both agree on what is
 * markup.
 */
#include "engine/sdl/rich_text.hpp"

#include <cctype>

namespace engine::sdl {

FontStyle TextRun::Style() const {
  if (Bold && Italic) return FontStyle::BoldItalic;
  if (Bold) return FontStyle::Bold;
  if (Italic) return FontStyle::Italic;
  return FontStyle::Regular;
}

namespace {

std::optional<RunColour> ParseHexColour(std::string_view value) {
  // One pair of matching quotes is dropped; the size check keeps a lone quote from counting as
  // both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  // Markup colours are always written with their '#'.
  if (value.empty() || value.front() != '#') return std::nullopt;
  const auto colour = Color::FromHex(value);
  if (!colour) return std::nullopt;
  return Color32::From(*colour);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 must go
    // through unsigned char.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

class Parser {
 public:
  std::vector<TextRun> Parse(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        const size_t close = text.find('>', i + 1);
        if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      Append(text[i]);
      ++i;
    }
    return std::move(runs_);
  }

 private:
  // Applies one tag's effect; false when the tag is not one we understand.
  bool Apply(std::string_view tag) {
    if (EqualsIgnoringCase(tag, "b")) return ++bold_, true;
    if (EqualsIgnoringCase(tag, "i")) return ++italic_, true;
    // At depth zero the tag is refused and so stays in the text. Nested opens need as many closes:
    // in <b><b>x</b>y</b> the y is still bold.
    if (EqualsIgnoringCase(tag, "/b")) return bold_ > 0 ? (--bold_, true) : false;
    if (EqualsIgnoringCase(tag, "/i")) return italic_ > 0 ? (--italic_, true) : false;
    if (EqualsIgnoringCase(tag, "/color")) {
      if (colours_.empty()) return false;
      colours_.pop_back();
      return true;
    }
    if (tag.size() > 6 && EqualsIgnoringCase(tag.substr(0, 6), "color=")) {
      const auto colour = ParseHexColour(tag.substr(6));
      if (!colour) return false;
      colours_.push_back(*colour);
      return true;
    }
    return false;
  }

  void Append(char c) {
    std::optional<RunColour> colour;
    // The innermost colour wins, and popping it brings the enclosing one back.
    if (!colours_.empty()) colour = colours_.back();
    const bool bold = bold_ > 0;
    const bool italic = italic_ > 0;
    if (runs_.empty() || runs_.back().Bold != bold || runs_.back().Italic != italic ||
        runs_.back().Colour != colour) {
      runs_.push_back(TextRun{"", bold, italic, colour});
    }
    runs_.back().Text.push_back(c);
  }

  std::vector<TextRun> runs_;
  int bold_ = 0;
  int italic_ = 0;
  std::vector<RunColour> colours_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) { return Parser().Parse(text); }

std::string StripRichText(std::string_view text) {
  std::string plain;
  for (const auto& run : ParseRichText(text)) plain += run.Text;
  return plain;
}

}  // namespace engine::sdl
