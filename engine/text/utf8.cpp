/*
 * Converts text between UTF-8 bytes and code points. Decoding reads a sequence's length from its
 * lead byte and folds in six bits per following byte; encoding hands each code point to
 * AppendUtf8, which picks the length by range.
 */
#include "engine/text/utf8.hpp"

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each pass consumes at least one byte and adds one code point, so this capacity is enough.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t codepoint = 0;
    if (byte < 0x80) {
      length = 1;
      codepoint = byte;
    } else if ((byte & 0xE0) == 0xC0) {
      length = 2;
      codepoint = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3;
      codepoint = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4;
      codepoint = byte & 0x07;
    }
    // The length is still 0 for a stray continuation byte or a lead of 0xF8 and above. Checking
    // the end here keeps the loop from reading past a cut-off sequence.
    bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
    // The bytes E2 82 AC go 0x2, 0x82, 0x20AC.
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80)
        valid = false;
      else
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(U'\uFFFD');
      // Only one byte is given up, so C3 41 decodes to U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(codepoint);
    i += static_cast<size_t>(length);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // U+00E9 becomes C3 A9: the top bits 3, then the low six bits 0x29.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

}  // namespace engine
