/*
 * Turns runs of styled text into positioned segments, line by line. Tokenise cuts the runs into
 * words, blanks and breaks, LineBuilder spreads those over lines by measured width, and LayOutText
 * merges neighbours into segments and measures them again. The index of a piece's first character
 * travels with it through all three stages, so a segment can be traced back to the label's text
 * even where blanks were dropped at a wrap.
 */
#include "engine/sdl/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Needs `at` to be inside the text. It moves at least one byte even on malformed UTF-8, so loops
// built on it come to an end.
size_t NextCharacter(std::string_view text, size_t at) {
  ++at;
  while (at < text.size() && IsContinuationByte(text[at])) ++at;
  return at;
}

// Words and what separates them, each still tied to its run's style.
struct Piece {
  enum class Kind { Word, Blank, Break } Type;
  std::string Text;
  // An index into the run list, which must stay unchanged while pieces refer to it.
  size_t Run;
  size_t First;  // index of its first character in the visible text
};

std::vector<Piece> Tokenise(const std::vector<TextRun>& runs) {
  std::vector<Piece> pieces;
  size_t character = 0;
  const auto add = [&](Piece::Kind kind, std::string text, size_t run) {
    // A break carries no text but takes one index, because its '\n' is counted in the layout's
    // CharacterCount too.
    const size_t count = kind == Piece::Kind::Break ? 1 : CountCharacters(text);
    pieces.push_back({kind, std::move(text), run, character});
    character += count;
  };
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& text = runs[r].Text;
    size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '\n') {
        add(Piece::Kind::Break, "", r);
        ++i;
      } else if (c == '\r') {
        // A carriage return yields no piece but still uses an index: in "a\r\nb" the word "b"
        // starts at character 3.
        ++character;
        ++i;
      } else if (c == ' ' || c == '\t') {
        size_t end = i;
        while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
        // A tab becomes one space, which keeps the character count equal to the source's.
        add(Piece::Kind::Blank, std::string(end - i, ' '), r);
        i = end;
      } else {
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' &&
               text[end] != '\r') {
          ++end;
        }
        add(Piece::Kind::Word, text.substr(i, end - i), r);
        i = end;
      }
    }
  }
  return pieces;
}

struct Placed {
  std::string Text;
  size_t Run;
  size_t First;
};

// Fills lines_ from the pieces in one call to Run. It keeps references to the fonts and runs, so
// both must outlive it.
class LineBuilder {
 public:
  LineBuilder(FontSet& fonts, const std::vector<TextRun>& runs, int pixelSize, float unitsPerPixel,
              float maxWidth)
      : fonts_(fonts), runs_(runs), pixelSize_(pixelSize), unitsPerPixel_(unitsPerPixel), maxWidth_(maxWidth) {}

  float Width(std::string_view text, size_t run) {
    return static_cast<float>(fonts_.TextWidth(text, runs_[run].Style(), pixelSize_)) * unitsPerPixel_;
  }

  // Blanks are held back until the next word decides their fate: they are placed before it if it
  // stays on the line and dropped if it wraps. With a maximum of 100, a line at 60, a blank of 5
  // and a word of 40 make 105, so the word starts a new line and the blank vanishes.
  void Run(const std::vector<Piece>& pieces) {
    lines_.emplace_back();
    std::vector<Placed> pendingBlanks;
    float pendingWidth = 0.0f;
    size_t i = 0;
    while (i < pieces.size()) {
      const Piece& piece = pieces[i];
      if (piece.Type == Piece::Kind::Break) {
        lines_.emplace_back();
        lineWidth_ = 0.0f;
        // Blanks just before an explicit break are dropped, so they take no room on the line that
        // ends.
        pendingBlanks.clear();
        pendingWidth = 0.0f;
        ++i;
        continue;
      }
      if (piece.Type == Piece::Kind::Blank) {
        pendingBlanks.push_back({piece.Text, piece.Run, piece.First});
        pendingWidth += Width(piece.Text, piece.Run);
        ++i;
        continue;
      }
      // A word may be made of several runs ("<b>half</b>word"): gather every adjoining word piece.
      std::vector<Placed> word;
      float wordWidth = 0.0f;
      while (i < pieces.size() && pieces[i].Type == Piece::Kind::Word) {
        word.push_back({pieces[i].Text, pieces[i].Run, pieces[i].First});
        wordWidth += Width(pieces[i].Text, pieces[i].Run);
        ++i;
      }
      const bool wraps = maxWidth_ > 0.0f;
      // The test for an empty line stops a too wide word from leaving a blank line above itself.
      if (wraps && !lines_.back().empty() && lineWidth_ + pendingWidth + wordWidth > maxWidth_) {
        lines_.emplace_back();
        lineWidth_ = 0.0f;
      } else {
        for (auto& blank : pendingBlanks) lines_.back().push_back(std::move(blank));
        lineWidth_ += pendingWidth;
      }
      pendingBlanks.clear();
      pendingWidth = 0.0f;
      if (wraps && wordWidth > maxWidth_ && lines_.back().empty()) {
        PlaceSplitting(word);
      } else {
        for (auto& part : word) lines_.back().push_back(std::move(part));
        lineWidth_ += wordWidth;
      }
    }
    // Blanks at the very end still take room (a label ending in a space keeps it on its line).
    for (auto& blank : pendingBlanks) lines_.back().push_back(std::move(blank));
  }

  std::vector<std::vector<Placed>>& Lines() { return lines_; }

 private:
  // A word longer than a line: as many characters per line as fit, at least one.
  void PlaceSplitting(const std::vector<Placed>& word) {
    // Each pass places one slice of the part. With characters 10 wide and a maximum of 25, "abcde"
    // on an empty line becomes "ab", "cd" and "e".
    for (const auto& part : word) {
      size_t start = 0;
      while (start < part.Text.size()) {
        size_t end = start;
        size_t fits = start;
        while (end < part.Text.size()) {
          const size_t next = NextCharacter(part.Text, end);
          // The slice is measured from its start each time, as it will be placed, rather than by
          // adding up single characters.
          const float width = Width(std::string_view(part.Text).substr(start, next - start), part.Run);
          if (lineWidth_ + width > maxWidth_ && fits > start) break;
          // On an empty line neither test stops the first character, so it is taken even when it
          // alone is too wide. That guarantees progress.
          if (lineWidth_ + width > maxWidth_ && !lines_.back().empty()) break;
          fits = next;
          end = next;
        }
        // This happens only when the line already holds something, so the fresh line lets the next
        // pass take a character and the loop cannot hang.
        if (fits == start) {
          // Nothing fits after what is already on the line: continue on a fresh one.
          lines_.emplace_back();
          lineWidth_ = 0.0f;
          continue;
        }
        const std::string slice = part.Text.substr(start, fits - start);
        lineWidth_ += Width(slice, part.Run);
        // `start` is a byte offset, so it is converted to characters before being added to the
        // part's index.
        lines_.back().push_back({slice, part.Run, part.First + CountCharacters(part.Text.substr(0, start))});
        start = fits;
        // After the last slice the line stays open, so the word's next part or the following text
        // can continue on it.
        if (start < part.Text.size()) {
          lines_.emplace_back();
          lineWidth_ = 0.0f;
        }
      }
    }
  }

  FontSet& fonts_;
  const std::vector<TextRun>& runs_;
  int pixelSize_;
  float unitsPerPixel_;
  float maxWidth_;
  std::vector<std::vector<Placed>> lines_;
  float lineWidth_ = 0.0f;
};

}  // namespace

// Counts the bytes that begin a character: "é" is the two bytes C3 A9 and counts as one.
size_t CountCharacters(std::string_view utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuationByte(c); }));
}

TextLayout LayOutText(FontSet& fonts, std::string_view richText, float fontSize, float maxWidth,
                      bool richTextEnabled) {
  TextLayout layout;
  std::vector<TextRun> runs = richTextEnabled ? ParseRichText(richText)
                                              : std::vector<TextRun>{TextRun{std::string(richText), false, false, std::nullopt}};
  // Fonts come in whole pixels; widths are scaled back so that layouts follow the asked size.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize)));
  // A size of 12.4 uses the 12 pixel font and scales its widths by about 1.033. A size of zero or
  // less uses 1 pixel unscaled.
  const float unitsPerPixel = fontSize > 0.0f ? fontSize / static_cast<float>(pixelSize) : 1.0f;
  layout.FontPixelSize = pixelSize;
  layout.LineHeight = static_cast<float>(fonts.LineSkip(pixelSize)) * unitsPerPixel;

  LineBuilder builder(fonts, runs, pixelSize, unitsPerPixel, maxWidth);
  builder.Run(Tokenise(runs));

  int lineIndex = 0;
  for (auto& line : builder.Lines()) {
    // Merge neighbouring pieces of the same run into one segment, measured as a whole.
    float x = 0.0f;
    float visibleWidth = 0.0f;
    size_t firstOnLine = layout.Segments.size();
    for (size_t p = 0; p < line.size(); ++p) {
      // Pieces join only when no index is missing between them. In "a\rb" the words sit at 0 and
      // 2, so they stay separate segments although they share a run.
      const bool adjoining = p > 0 && line[p - 1].Run == line[p].Run &&
                             line[p - 1].First + CountCharacters(line[p - 1].Text) == line[p].First;
      if (layout.Segments.size() > firstOnLine && adjoining) {
        layout.Segments.back().Text += line[p].Text;
      } else {
        LayoutSegment segment;
        segment.Text = line[p].Text;
        segment.Style = runs[line[p].Run].Style();
        segment.Colour = runs[line[p].Run].Colour;
        segment.Line = lineIndex;
        segment.FirstCharacter = line[p].First;
        layout.Segments.push_back(std::move(segment));
      }
    }
    // Measuring waits until merging is done, so a segment's width is that of its full text.
    for (size_t s = firstOnLine; s < layout.Segments.size(); ++s) {
      auto& segment = layout.Segments[s];
      segment.X = x;
      segment.Width = static_cast<float>(fonts.TextWidth(segment.Text, segment.Style, pixelSize)) * unitsPerPixel;
      segment.CharacterCount = CountCharacters(segment.Text);
      x += segment.Width;
      // A segment of spaces alone leaves visibleWidth as it was but still moves x, so blanks count
      // towards the line's width only when something visible follows.
      const auto lastVisible = segment.Text.find_last_not_of(' ');
      if (lastVisible != std::string::npos) {
        visibleWidth = segment.X + static_cast<float>(fonts.TextWidth(std::string_view(segment.Text).substr(0, lastVisible + 1),
                                                                      segment.Style, pixelSize)) * unitsPerPixel;
      }
    }
    layout.LineWidths.push_back(visibleWidth);
    layout.Width = std::max(layout.Width, visibleWidth);
    ++lineIndex;
  }
  // Counted from the runs rather than the segments, so breaks and blanks dropped at a wrap are
  // included.
  for (const auto& run : runs) layout.CharacterCount += CountCharacters(run.Text);
  // The builder starts with one line even for empty text, hence the separate case that gives an
  // empty label no height.
  layout.Height = layout.CharacterCount == 0 ? 0.0f : layout.LineHeight * static_cast<float>(builder.Lines().size());
  return layout;
}

}  // namespace engine::sdl
