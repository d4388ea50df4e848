#pragma once

#include <functional>
#include <string>
#include <string_view>

// A line the story puts together at run time from pieces: inline conditionals, sequences, printed
// variables, choice brackets and glue make one shown line out of several script texts. The sheet
// tools give each piece its own code and mark it in the coded script as ⟦code⟧; whatever the story
// prints around the marks (numbers, variable texts, punctuation, blanks) stays as printed. A text
// that is a whole line by itself keeps its bare code, as every chapter coded before pieces existed.
namespace game::composed {

inline constexpr std::string_view PieceOpen = "\xE2\x9F\xA6";   // ⟦
inline constexpr std::string_view PieceClose = "\xE2\x9F\xA7";  // ⟧

// "⟦" + code + "⟧".
std::string Mark(std::string_view code);

// True when the text holds at least one marked piece.
bool HasPieces(std::string_view text);

// The text with every marked piece replaced by what `lookUp` gives for its code; the rest is kept
// as it stands. An opening mark without its closing one is kept as it stands too.
std::string Compose(std::string_view text,
                    const std::function<std::string(std::string_view code)>& lookUp);

// The code after a speaker's ":" when it begins with a blank: a bare code loses every blank (the
// rule of the line grammar); a line of pieces is only trimmed, its blanks belong to the text.
std::string CodeAfterSpeaker(std::string_view code);

}  // namespace game::composed
