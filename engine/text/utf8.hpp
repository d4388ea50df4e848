#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8; a malformed byte becomes U+FFFD so damaged text still shows.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine
