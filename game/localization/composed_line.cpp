/*
 * Swaps marked pieces in one pass from left to right. What the callback returns is never scanned
 * again, so a looked-up text that itself holds marks is not expanded.
 */
#include "game/localization/composed_line.hpp"

#include "game/localization/string_utilities.hpp"

namespace game::composed {

std::string Mark(std::string_view code) {
  std::string marked(PieceOpen);
  marked += code;
  marked += PieceClose;
  return marked;
}

bool HasPieces(std::string_view text) {
  auto open = text.find(PieceOpen);
  return open != std::string_view::npos && text.find(PieceClose, open) != std::string_view::npos;
}

std::string Compose(std::string_view text,
                    const std::function<std::string(std::string_view code)>& lookUp) {
  std::string out;
  out.reserve(text.size() * 2);
  size_t at = 0;
  while (at < text.size()) {
    auto open = text.find(PieceOpen, at);
    if (open == std::string_view::npos) break;
    auto codeStart = open + PieceOpen.size();
    // Searching from behind the opening mark pairs it with the nearest closing one: in "a⟦x⟧b" the
    // code is "x" and the scan goes on at "b".
    auto close = text.find(PieceClose, codeStart);
    if (close == std::string_view::npos) break;
    out += text.substr(at, open - at);
    out += lookUp(text.substr(codeStart, close - codeStart));
    at = close + PieceClose.size();
  }
  // Whatever follows the last whole piece, an unclosed mark included.
  out += text.substr(at);
  return out;
}

std::string CodeAfterSpeaker(std::string_view code) {
  return HasPieces(code) ? text::Trim(code) : text::RemoveAll(code, " ");
}

}  // namespace game::composed
