#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"

namespace engine {

// One shown character of a rich text and the style the tags gave it.
struct StyledCharacter {
  char32_t character = 0;
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;  // from <color=#RRGGBB>, else the label's colour
};

// Reads the tags <b>…</b>, <i>…</i> and <color=#RRGGBB>…</color> (also #RRGGBBAA, with or
// without quotes); tags nest. Anything else, including a malformed or unknown tag, is shown
// as it is written.
std::vector<StyledCharacter> ParseRichText(std::string_view text, bool richText = true);
// The text without its tags.
std::string StripRichText(std::string_view text);

}  // namespace engine
