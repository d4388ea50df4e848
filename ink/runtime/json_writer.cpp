/*
 * Quotes and escapes one string for JSON output, copying stretches that need no escape in whole
 * runs.
 */
#include "ink/runtime/json_writer.hpp"

#include "ink/runtime/json_scan.hpp"

namespace ink::runtime {

void JsonWriter::WriteString(std::string_view s) {
  static const char* hex = "0123456789abcdef";
  out_ += '"';
  // Start of the text not yet copied; s[run..i) is plain whenever an escape is about to be
  // written.
  size_t run = 0;
  const size_t n = s.size();
  for (size_t i = 0; i < n; ++i) {
    // Eight characters at a time while none needs escaping (the common case).
    while (i + 8 <= n && !JsonSpecialIn8(s.data() + i)) i += 8;
    if (i >= n) break;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    // Flush the plain text before the escape, then restart the run behind the escaped character.
    out_.append(s, run, i - run);
    run = i + 1;
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      case '\b':
        out_ += "\\b";
        break;
      case '\f':
        out_ += "\\f";
        break;
      default:
        out_ += "\\u00";
        out_ += hex[c >> 4];
        out_ += hex[c & 15];
    }
  }
  out_.append(s, run, s.size() - run);
  out_ += '"';
}

}  // namespace ink::runtime
