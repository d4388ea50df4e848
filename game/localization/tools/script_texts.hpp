#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::sheets {

// A piece of a script line, by byte offset and length.
struct TextSpan {
  size_t Offset = 0;
  size_t Length = 0;
};

// What the game looks up for one script line: narrative texts in the chapter sheet, speaker and
// member names in the names sheet.
struct LineTexts {
  std::vector<TextSpan> Texts;
  std::vector<TextSpan> Names;
  // Chat names (SetChat, SendMessages, AddOldMessages, ChatSendImage): the game looks up the
  // chat's title under the name without its "mirelaChat." prefix.
  std::vector<TextSpan> Chats;
  // Why the line cannot be placed; empty when it can.
  std::string Problem;
};

// Reads script lines in story order, keeping track of the multi-line command blocks
// ($SendMessages(, $AddOldMessages(, $SendComments( without ")$" on the same line) the way the
// game's line parser does: every line up to the first one holding ")$" belongs to the block.
//
// A text that continues a shown line (after inline logic, a printed value or glue) is a piece of
// that line: no speaker, command or block is read in it, only its text is taken.
class LineReader {
 public:
  // `startsLine`: the text opens a shown line; `endsLine`: nothing is printed after it on that
  // line (a speaker's ":" may then be followed by nothing in this text).
  LineTexts Read(std::string_view line, bool startsLine = true, bool endsLine = true);
  bool InBlock() const { return block != Block::None; }

 private:
  enum class Block { None, Messages, OldMessages, Comments };
  Block block = Block::None;
};

// The title code of a chat name: the name without "mirelaChat.".
std::string ChatTitleCode(std::string_view chatName);

// True when the text holds a Latin or Cyrillic letter: only such texts are collected.
bool HasLetter(std::string_view text);

// One text element of a compiled script.
struct ScriptText {
  // Keys from the top of the printed hierarchy to the element ("root", "0", "c-0", "5", ...).
  std::vector<std::string> Path;
  std::string Text;
  LineTexts Parts;
  // Nothing is printed before it on its line (the first element of its container, or one after a
  // line break), and nothing after it.
  bool StartsLine = true;
  bool EndsLine = true;
  // The text is a whole shown line or a whole choice text by itself: its pieces keep their bare
  // codes. Any other text is a piece of a line the story puts together, and its codes are marked.
  bool Whole() const { return StartsLine && EndsLine; }
  // The element's path as the ink runtime names it ("knot.0.c-0.5"): the keys after "root".
  std::string InkPath() const;
};

// Every text element of a printed hierarchy in story order, read with one LineReader; texts of
// tags and of the global declarations are left out, they are never shown. A string value of the
// logic ("str" ... "/str") is a piece unless it is the whole text of a choice.
std::vector<ScriptText> ReadScriptTexts(std::string_view printedHierarchy);

// A command line taken apart as the game's parser does: the name before the first "(", the text
// between the first "(" and the last ")" (after the last "(" inside it).
struct CommandCall {
  std::string Name;
  std::string Parameters;
  TextSpan ParametersSpan;
};
std::optional<CommandCall> ParseCommand(std::string_view line);

// The first `count` parameters of a parameter text, split as the game splits them: at commas when
// there is one, otherwise at every white-space character; surplus pieces join the last one after
// ", "; one leading blank is removed from every piece.
std::vector<std::string> SplitParameters(std::string_view text, size_t count);

// Collapses every run of blanks inside a text to one blank.
std::string CollapseDoubleSpaces(std::string_view text);

}  // namespace game::sheets
