/*
 * Turns JSON text into strings, numbers, booleans and nulls one token at a time, moving a single
 * cursor, p_, through text it does not own. Each read method starts at the cursor and leaves it
 * just after what it read, so a caller has to ask for tokens in the order the text holds them.
 * Skip reuses the other readers to step over a value nobody wants. Whatever does not fit goes to
 * Fail, which throws a StoryError, so a failed read never returns to its caller.
 */
#include "ink/runtime/json_reader.hpp"

#include <array>
#include <charconv>
#include <cstdlib>

#include "ink/runtime/json_scan.hpp"
#include "ink/runtime/model.hpp"
#include "ink/story.hpp"

namespace ink::runtime {

// The cursor decides the wording: at the end of the text the input is reported as cut short,
// elsewhere the byte offset is given.
void JsonReader::Fail(const std::string& what) const {
  if (p_ >= end_) {
    throw StoryError(std::string(what_) + " could not be parsed: unexpected end of input (" + what +
                     ")");
  }
  throw StoryError(std::string(what_) + " could not be parsed: " + what + " at byte " +
                   std::to_string(Offset()));
}

void JsonReader::ExpectAfterSpace(char c) {
  if (Peek() != c) Fail(std::string("expected '") + c + "'");
  ++p_;
}

namespace {

// cp must not exceed 0x10FFFF. The lead byte tells the length and each later byte carries six
// bits: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

void JsonReader::ReadString(std::string& out) {
  Expect('"');
  out.clear();
  // Start of the plain text not yet copied to out, so that ordinary stretches are appended in one
  // piece.
  const char* run = p_;
  static constexpr auto kSpecial = [] {
    std::array<bool, 256> t{};
    for (int i = 0; i < 0x20; ++i) t[static_cast<size_t>(i)] = true;
    t['"'] = true;
    t['\\'] = true;
    return t;
  }();
  while (true) {
    while (end_ - p_ >= 8 && !JsonSpecialIn8(p_)) p_ += 8;
    while (p_ < end_ && !kSpecial[static_cast<unsigned char>(*p_)]) ++p_;
    if (p_ >= end_) Fail("unterminated string");
    char c = *p_;
    if (c == '"') {
      out.append(run, p_);
      ++p_;
      return;
    }
    if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string");
    if (c != '\\') {
      ++p_;
      continue;
    }
    out.append(run, p_);
    ++p_;
    if (p_ >= end_) Fail("unterminated string");
    char e = *p_++;
    switch (e) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case '/':
        out += '/';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        auto hex4 = [this]() -> uint32_t {
          // Checked once for the four digits, so the loop can read on without looking at end_.
          if (end_ - p_ < 4) Fail("short \\u escape");
          uint32_t v = 0;
          for (int i = 0; i < 4; ++i) {
            char h = *p_++;
            v <<= 4;
            if (h >= '0' && h <= '9') {
              v |= static_cast<uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
              v |= static_cast<uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
              v |= static_cast<uint32_t>(h - 'A' + 10);
            } else {
              Fail("bad \\u escape");
            }
          }
          return v;
        };
        uint32_t cp = hex4();
        if (cp >= 0xD800 && cp <= 0xDBFF && end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
          p_ += 2;
          uint32_t low = hex4();
          if (low >= 0xDC00 && low <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else {
            AppendUtf8(out, 0xFFFD);
            cp = low;
          }
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
          cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
        break;
      }
      default:
        Fail("bad escape in a string");
    }
    // The next run starts behind the escape, whose source bytes must not reach out.
    run = p_;
  }
}

void JsonReader::ReadNumber(bool& isInteger, int64_t& integer, double& real) {
  SkipSpace();
  const char* start = p_;
  if (p_ < end_ && *p_ == '-') ++p_;
  bool sawDigit = false;
  while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
    ++p_;
    sawDigit = true;
  }
  bool fraction = false;
  if (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) {
    fraction = true;
    ++p_;
    while (p_ < end_ &&
           ((*p_ >= '0' && *p_ <= '9') || *p_ == 'e' || *p_ == 'E' || *p_ == '+' || *p_ == '-'))
      ++p_;
  }
  if (!sawDigit) {
    // Step back so that Fail reports where the number should have begun.
    p_ = start;
    Fail("unexpected character");
  }
  // A whole number too big for int64_t makes from_chars fail and drops through to strtod:
  // 9223372036854775808 is read as a real, about 9.22e18.
  if (!fraction) {
    auto r = std::from_chars(start, p_, integer);
    if (r.ec == std::errc()) {
      isInteger = true;
      return;
    }
  }
  // strtod needs a terminating zero, which the viewed text may lack, hence the copy.
  std::string text(start, p_);
  char* stop = nullptr;
  real = std::strtod(text.c_str(), &stop);
  if (stop != text.c_str() + text.size()) Fail("bad number");
  isInteger = false;
}

int JsonReader::ReadInt() {
  bool isInteger;
  int64_t i;
  double d;
  ReadNumber(isInteger, i, d);
  // i is unset when isInteger is false, so that test has to come first. 3.0 and 1e2 are refused as
  // well, since a point or an exponent makes a real.
  if (!isInteger || i < INT32_MIN || i > INT32_MAX) Fail("expected a whole number");
  return static_cast<int>(i);
}

bool JsonReader::ReadBool() {
  SkipSpace();
  if (end_ - p_ >= 4 && std::string_view(p_, 4) == "true") {
    p_ += 4;
    return true;
  }
  if (end_ - p_ >= 5 && std::string_view(p_, 5) == "false") {
    p_ += 5;
    return false;
  }
  Fail("unexpected character");
}

void JsonReader::ReadNull() {
  SkipSpace();
  if (end_ - p_ >= 4 && std::string_view(p_, 4) == "null") {
    p_ += 4;
    return;
  }
  Fail("unexpected character");
}

void JsonReader::Skip(int depth) {
  // Each nested array or object costs one recursive call, so this limit also bounds the stack.
  if (depth > kMaxNesting) Fail("nesting too deep");
  char c = Peek();
  std::string scratch;
  if (c == '"') {
    ReadString(scratch);
  } else if (c == '[') {
    ++p_;
    if (TryConsume(']')) return;
    do {
      Skip(depth + 1);
    } while (TryConsume(','));
    Expect(']');
  } else if (c == '{') {
    ++p_;
    if (TryConsume('}')) return;
    do {
      ReadString(scratch);
      Expect(':');
      Skip(depth + 1);
    } while (TryConsume(','));
    Expect('}');
  } else if (c == 't' || c == 'f') {
    ReadBool();
  } else if (c == 'n') {
    ReadNull();
  } else {
    // The end of the text lands here too, as Peek gives 0 there, and ReadNumber then fails.
    bool isInteger;
    int64_t i;
    double d;
    ReadNumber(isInteger, i, d);
  }
}

}  // namespace ink::runtime
