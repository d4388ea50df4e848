// The output stream of a line: text, glue and tags, with ink's white-space rules.
#include <algorithm>

#include "ink/runtime/limits.hpp"
#include "ink/runtime/story_impl.hpp"

namespace ink {

using namespace runtime;

namespace {

constexpr std::string_view kNewline = "\n";

}  // namespace

// Handing over the string both as text and as owner lets PushTextOf move it whole into the output
// when there is nothing to split.
void StoryImpl::PushText(std::string text) { PushTextOf(text, &text); }

void StoryImpl::PushSharedText(std::string_view text) { PushTextOf(text, nullptr); }

// `owner` holds the text when it is not the loaded content's own (then pieces are copied from it).
void StoryImpl::PushTextOf(std::string_view text, std::string* owner) {
  auto pushPiece = [&](size_t from, size_t count) {
    std::string_view piece = text.substr(from, count);
    OutItem item{OutKind::Text, ClassifyText(piece), {}, {}};
    if (owner == nullptr) {
      item.shared = piece;
    } else if (piece.size() == owner->size()) {
      item.owned = std::move(*owner);  // the whole text: the last use of `text`
    } else {
      item.owned = std::string(piece);
    }
    PushOutput(std::move(item));
  };
  auto pushNewline = [this] {
    PushOutput(OutItem{OutKind::Text, TextClass::Newline, {}, kNewline});
  };
  // Newlines at the head or tail of a text are split off so that they join ink's newline rules.
  const size_t len = text.size();
  // Both scans pass spaces and tabs and stop at the first other character. For " \n\nHi \n" they
  // give headFirst 1, headLast 2 and tailFirst = tailLast = 6, so the pieces pushed are " ", one
  // newline, "Hi " and one newline.
  int headFirst = -1;
  int headLast = -1;
  for (size_t i = 0; i < len; ++i) {
    char c = text[i];
    if (c == '\n') {
      if (headFirst == -1) headFirst = static_cast<int>(i);
      headLast = static_cast<int>(i);
    } else if (c == ' ' || c == '\t') {
      continue;
    } else {
      break;
    }
  }
  int tailLast = -1;
  int tailFirst = -1;
  for (size_t k = len; k > 0; --k) {
    size_t i = k - 1;
    char c = text[i];
    if (c == '\n') {
      if (tailLast == -1) tailLast = static_cast<int>(i);
      tailFirst = static_cast<int>(i);
    } else if (c == ' ' || c == '\t') {
      continue;
    } else {
      break;
    }
  }
  if (headFirst == -1 && tailLast == -1) {
    pushPiece(0, len);
    return;
  }
  int innerStart = 0;
  int innerEnd = static_cast<int>(len);
  if (headFirst != -1) {
    // Blanks before the first newline stay a piece of their own; a run of newlines at the head is
    // pushed as a single one.
    if (headFirst > 0) pushPiece(0, static_cast<size_t>(headFirst));
    pushNewline();
    innerStart = headLast + 1;
  }
  if (tailLast != -1) innerEnd = tailFirst;
  if (innerEnd > innerStart) {
    pushPiece(static_cast<size_t>(innerStart), static_cast<size_t>(innerEnd - innerStart));
  }
  // In a text of nothing but white space both scans find the same newlines. For "\n \n" tailFirst
  // is 0 and headLast is 2, so the test fails and the newline is not pushed twice.
  if (tailLast != -1 && tailFirst > headLast) {
    pushNewline();
    if (tailLast < static_cast<int>(len) - 1) {
      pushPiece(static_cast<size_t>(tailLast + 1), len - static_cast<size_t>(tailLast + 1));
    }
  }
}

// Glue first cuts the newlines before it, then stays in the output so that later newlines are
// refused until real text arrives. Text is tested against glue, against the start of a running
// function and against the newline rules before it is added.
void StoryImpl::PushOutput(OutItem item) {
  auto& out = Flow().output;
  bool include = true;
  if (item.kind == OutKind::Glue) {
    TrimNewlinesFromOutput();
  } else if (item.kind == OutKind::Text) {
    CallStack& cs = Flow().callStack;
    int functionTrim = -1;
    if (cs.Top().type == PushPop::Function) functionTrim = cs.Top().functionStart;
    int glueTrim = -1;
    // Below this index the output is known to hold neither glue nor a string start, so the
    // backward scan can stop there. Without the two marks each push would walk the whole line
    // again.
    const int floor = static_cast<int>(std::min(noGlueBelow_, noBeginStringBelow_));
    int i = static_cast<int>(out.size()) - 1;
    for (; i >= floor; --i) {
      if (out[i].kind == OutKind::Glue) {
        glueTrim = i;
        break;
      }
      if (out[i].kind == OutKind::BeginString) {
        // A string begun inside the function has its own text, so the function's trimming must not
        // reach into it: with functionStart 4 and the string start at 5, trimming is switched off.
        if (i >= functionTrim) functionTrim = -1;
        break;
      }
    }
    // The scan reached the floor and found neither kind, so both marks rise to the present end;
    // the next scan starts with the item pushed now.
    if (i < floor) noGlueBelow_ = noBeginStringBelow_ = out.size();
    ChargeScan(out.size() - static_cast<size_t>(std::max(i, 0)));
    int trimIndex = -1;
    if (glueTrim != -1 && functionTrim != -1) {
      trimIndex = std::min(glueTrim, functionTrim);
    } else if (glueTrim != -1) {
      trimIndex = glueTrim;
    } else {
      trimIndex = functionTrim;
    }
    // Either trim is enough to refuse a newline. Blanks are still added and leave the trim in
    // force; text with content ends it.
    if (trimIndex != -1) {
      if (item.IsNewline()) {
        include = false;
      } else if (item.IsNonWhitespace()) {
        if (glueTrim > -1) RemoveExistingGlue();
        if (functionTrim > -1) {
          auto& stack = cs.Current().stack;
          // The text counts as output of every function directly nested on top of the stack, so
          // each of them stops trimming its head. The walk ends at the first frame of another
          // type.
          for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (it->type == PushPop::Function) {
              it->functionStart = -1;
            } else {
              break;
            }
          }
        }
      }
    } else if (item.IsNewline()) {
      // Outside any trim, a newline is dropped when one already ends the output or when no text
      // has been written yet, so a line cannot open with a newline or hold two in a row.
      if (OutputEndsInNewline() || !OutputContainsContent()) include = false;
    }
  }
  if (include) {
    // Checked before the push; Error throws, so the output never passes the limit here.
    if (out.size() >= kMaxOutputItems) {
      Error("the output of one line grew past " + std::to_string(kMaxOutputItems) +
            " pieces (an endless loop?)");
    }
    ChargeText(item.Text().size());
    out.push_back(std::move(item));
    textDirty_ = true;
  }
}

// Walks back over white space to the earliest newline of the tail, then drops the text items from
// there on and keeps the others in order. "Hi", " ", "\n", "  " becomes "Hi", " ": blanks before
// the newline survive, those after it go.
void StoryImpl::TrimNewlinesFromOutput() {
  auto& out = Flow().output;
  int removeFrom = -1;
  int i = static_cast<int>(out.size()) - 1;
  for (; i >= 0; --i) {
    const OutItem& o = out[i];
    if (o.IsControl() || o.IsNonWhitespace()) break;
    if (o.IsNewline()) removeFrom = i;
  }
  ChargeScan(out.size() - static_cast<size_t>(std::max(i, 0)));
  if (removeFrom >= 0) {
    // The cut must be noted with the lowest index it touches, or the scan marks and the snapshot
    // would go on trusting items that have moved.
    NoteOutputCut(static_cast<size_t>(removeFrom));
    size_t w = static_cast<size_t>(removeFrom);
    for (size_t r = static_cast<size_t>(removeFrom); r < out.size(); ++r) {
      if (out[r].kind != OutKind::Text) {
        if (w != r) out[w] = std::move(out[r]);
        ++w;
      }
    }
    out.resize(w);
  }
  textDirty_ = true;
}

void StoryImpl::RemoveExistingGlue() {
  auto& out = Flow().output;
  const int floor = static_cast<int>(noGlueBelow_);
  int i = static_cast<int>(out.size()) - 1;
  for (; i >= floor; --i) {
    // Erasing while walking down leaves the lower indexes as they were, so the loop can go on with
    // i - 1.
    if (out[i].kind == OutKind::Glue) {
      NoteOutputCut(static_cast<size_t>(i));
      out.erase(out.begin() + i);
    } else if (out[i].IsControl()) {
      break;
    }
  }
  ChargeScan(out.size() - static_cast<size_t>(std::max(i, 0)));
  // Raised only when the walk got down to the floor; a stop at a control item leaves glue below it
  // possible.
  if (i < floor) noGlueBelow_ = out.size();
  textDirty_ = true;
}

// Blanks after the newline do not hide it, but a control item or text with content ends the
// search.
bool StoryImpl::OutputEndsInNewline() {
  const auto& out = Flow().output;
  size_t scanned = 0;
  bool newline = false;
  for (auto it = out.rbegin(); it != out.rend(); ++it) {
    ++scanned;
    if (it->IsControl()) break;
    if (it->kind == OutKind::Text) {
      if (it->IsNewline()) {
        newline = true;
        break;
      }
      if (it->IsNonWhitespace()) break;
    }
  }
  ChargeScan(scanned);
  return newline;
}

// Any text item counts as content, even one of blanks.
bool StoryImpl::OutputContainsContent() {
  const auto& out = Flow().output;
  auto text = std::find_if(out.begin(), out.end(),
                           [](const OutItem& o) { return o.kind == OutKind::Text; });
  ChargeScan(static_cast<size_t>(text - out.begin()));
  return text != out.end();
}

// The mark is lowered first because the output may have shrunk since it was set. It rises only
// when no string start is found, so an open string is found again on the next call.
bool StoryImpl::InStringEvaluation() {
  const auto& out = Flow().output;
  noBeginStringBelow_ = std::min(noBeginStringBelow_, out.size());
  for (size_t i = out.size(); i > noBeginStringBelow_; --i) {
    if (out[i - 1].kind == OutKind::BeginString) return true;
  }
  noBeginStringBelow_ = out.size();
  return false;
}

// To be called whenever the output is cleared or swapped as a whole: marks from the old items
// could make a scan skip glue or a string start in the new ones.
void StoryImpl::OutputReplaced() {
  noBeginStringBelow_ = 0;
  noGlueBelow_ = 0;
}

// Scans are paid for from the step budget of the line, so long backward walks count towards the
// endless-loop limit. Short ones divide down to zero and are free.
void StoryImpl::ChargeScan(size_t items) {
  if (items >= kScanItemsPerStep) ChargeSteps(static_cast<long long>(items / kScanItemsPerStep));
}

std::string StoryImpl::CleanWhitespace(const std::string& s) {
  std::string out;
  CleanWhitespaceInto(s, out);
  return out;
}

// Inline white space collapses to one space, and goes entirely at the start and end of a line.
// Text is copied in long runs: a single space between words is already clean.
void StoryImpl::CleanWhitespaceInto(const std::string& s, std::string& out) {
  out.clear();
  const size_t n = s.size();
  out.reserve(n);
  size_t lineStart = 0;
  size_t chunk = 0;
  size_t i = 0;
  while (i < n) {
    char c = s[i];
    // The unsigned cast keeps bytes of 128 and above, as in UTF-8 letters, on this fast path where
    // char is signed.
    if (static_cast<unsigned char>(c) > ' ') {  // most characters: one comparison
      ++i;
      continue;
    }
    if (c == '\n') {
      lineStart = i + 1;
      ++i;
      continue;
    }
    if (c != ' ' && c != '\t') {
      ++i;
      continue;
    }
    size_t k = i + 1;
    while (k < n && (s[k] == ' ' || s[k] == '\t')) ++k;
    // A gap survives when something other than a newline follows it and it does not open the text
    // or a line. "a  b \n c" becomes "a b\nc".
    bool keepsOne = k < n && s[k] != '\n' && i > 0 && i != lineStart;
    if (keepsOne && k == i + 1 && c == ' ') {
      i = k;  // already clean
      continue;
    }
    out.append(s, chunk, i - chunk);
    if (keepsOne) out += ' ';
    chunk = k;
    i = k;
  }
  out.append(s, chunk, n - chunk);
}

void StoryImpl::TextAndTagsOf(const std::vector<OutItem>& output, std::string& raw,
                              std::string& text, std::vector<std::string>& tags) {
  raw.clear();
  tags.clear();
  bool inTag = false;
  std::string tagText;
  for (const auto& o : output) {
    switch (o.kind) {
      case OutKind::Text:
        if (inTag) {
          tagText += o.Text();
        } else {
          raw += o.Text();
        }
        break;
      case OutKind::BeginTag:
        // A tag that begins while another is open closes that one first, so its text is not lost.
        if (inTag && !tagText.empty()) {
          tags.push_back(CleanWhitespace(tagText));
          tagText.clear();
        }
        inTag = true;
        break;
      case OutKind::EndTag:
        if (!tagText.empty()) {
          tags.push_back(CleanWhitespace(tagText));
          tagText.clear();
        }
        inTag = false;
        break;
      case OutKind::Tag:
        if (!o.Text().empty()) tags.emplace_back(o.Text());
        break;
      default:
        break;
    }
  }
  // A tag still open at the end of the output is kept too.
  if (!tagText.empty()) tags.push_back(CleanWhitespace(tagText));
  CleanWhitespaceInto(raw, text);
}

void StoryImpl::BuildTextAndTags() {
  // The text is rebuilt only when marked dirty, so code that changes the output must set
  // textDirty_ or readers get the old line.
  if (!textDirty_) return;
  textDirty_ = false;
  TextAndTagsOf(Flow().output, rawText_, currentText_, currentTags_);
}

const std::string& StoryImpl::CurrentText() {
  BuildTextAndTags();
  return currentText_;
}

const std::vector<std::string>& StoryImpl::CurrentTags() {
  BuildTextAndTags();
  return currentTags_;
}

}  // namespace ink
