#include "game/localization/tools/script_texts.hpp"

#include <algorithm>
#include <optional>

#include "game/core/types/command_type.hpp"
#include "game/localization/string_utilities.hpp"
#include "ink/hierarchy/printed_hierarchy.hpp"

namespace game::sheets {
namespace {

constexpr std::string_view kClose = ")$";

bool IsBlank(char c) { return text::IsWhiteSpace(c); }

// The trimmed part of line[begin, end) as a span; nullopt when it is empty.
std::optional<TextSpan> TrimmedSpan(std::string_view line, size_t begin, size_t end) {
  while (begin < end && IsBlank(line[begin])) ++begin;
  while (end > begin && IsBlank(line[end - 1])) --end;
  if (begin == end) return std::nullopt;
  return TextSpan{begin, end - begin};
}

std::string_view Piece(std::string_view line, TextSpan span) {
  return line.substr(span.Offset, span.Length);
}

// "member: text" between begin and end: the member goes to names (or nowhere), the text to texts.
void ReadSpeakerPart(std::string_view line, size_t begin, size_t end, LineTexts& out,
                     bool memberIsCode, const char* what, bool textMayFollow = false) {
  auto colon = line.find(':', begin);
  if (colon == std::string_view::npos || colon >= end) {
    out.Problem = std::string(what) + " has no \":\" between the speaker and the text";
    return;
  }
  auto name = TrimmedSpan(line, begin, colon);
  auto text = TrimmedSpan(line, colon + 1, end);
  // The text may come from inline logic after this piece of the line ("Тая: {~Да|Нет}").
  if (!text && !textMayFollow) {
    out.Problem = std::string(what) + " has nothing after its \":\"";
    return;
  }
  if (name && memberIsCode && HasLetter(Piece(line, *name)) &&
      Piece(line, *name).find("narrator") == std::string_view::npos) {
    out.Names.push_back(*name);
  }
  if (text && HasLetter(Piece(line, *text))) out.Texts.push_back(*text);
}

// A command whose closing ")$" comes later on the line: its parameters run to the end of the text.
std::optional<CommandCall> ParseOpenCommand(std::string_view line) {
  if (auto call = ParseCommand(line)) return call;
  auto dollar = line.find('$');
  if (dollar == std::string_view::npos) return std::nullopt;
  auto open = line.find('(', dollar);
  if (open == std::string_view::npos) return std::nullopt;
  CommandCall call;
  call.Name = std::string(line.substr(dollar + 1, open - dollar - 1));
  if (auto blank = call.Name.find(' '); blank != std::string::npos) call.Name.resize(blank);
  call.ParametersSpan = TextSpan{open + 1, line.size() - open - 1};
  call.Parameters = std::string(line.substr(open + 1));
  return call;
}

void ReadCommand(std::string_view line, LineTexts& out, bool endsLine) {
  // A command whose parameters go on in inline logic ("$SetSystem(info, {x: А|Б})$") is read up to
  // the end of this piece.
  auto call = endsLine ? ParseCommand(line) : ParseOpenCommand(line);
  if (!call) {
    out.Problem = "a command needs the form $Name(parameters)$";
    return;
  }
  const std::string& name = call->Name;
  const TextSpan* parameters = &call->ParametersSpan;
  auto command = CommandTypeFromName(name);
  if (!command) {
    out.Problem = "there is no command named \"" + name + "\"";
    return;
  }
  size_t begin = parameters->Offset;
  size_t end = parameters->Offset + parameters->Length;
  switch (*command) {
    case CommandType::SetSystem:
    case CommandType::SetChoice: {
      // "kind, text": everything after the first comma is the text.
      auto comma = line.find(',', begin);
      if (comma == std::string_view::npos || comma >= end) {
        out.Problem = name + " needs two parameters: a kind and a text";
        return;
      }
      auto text = TrimmedSpan(line, comma + 1, end);
      if (!text && !endsLine) return;
      if (!text) {
        out.Problem = name + " has an empty text";
        return;
      }
      if (HasLetter(Piece(line, *text))) out.Texts.push_back(*text);
      return;
    }
    case CommandType::SetChat: {
      if (auto chat = TrimmedSpan(line, begin, end)) out.Chats.push_back(*chat);
      return;
    }
    case CommandType::ChatSendImage: {
      // chat, member, picture tag
      auto first = line.find(',', begin);
      auto second = first == std::string_view::npos ? first : line.find(',', first + 1);
      if (second == std::string_view::npos || second >= end) {
        out.Problem = "ChatSendImage needs three parameters: a chat, a member and a picture";
        return;
      }
      if (auto chat = TrimmedSpan(line, begin, first)) out.Chats.push_back(*chat);
      if (auto member = TrimmedSpan(line, first + 1, second);
          member && HasLetter(Piece(line, *member))) {
        out.Names.push_back(*member);
      }
      return;
    }
    case CommandType::SetBlog: {
      auto text = TrimmedSpan(line, begin, end);
      if (!text && !endsLine) return;
      if (!text) {
        out.Problem = "SetBlog needs the name of the publication";
        return;
      }
      if (HasLetter(Piece(line, *text))) out.Texts.push_back(*text);
      return;
    }
    default:
      return;
  }
}

}  // namespace

std::optional<CommandCall> ParseCommand(std::string_view line) {
  auto first = line.find('$');
  auto last = line.rfind('$');
  if (first == std::string_view::npos || first == last) return std::nullopt;
  // The body starts after the last "$" before the closing one (normally the first "$").
  auto bodyStart = line.rfind('$', last - 1);
  std::string_view body = line.substr(bodyStart + 1, last - bodyStart - 1);
  auto open = body.find('(');
  auto close = body.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open)
    return std::nullopt;
  CommandCall call;
  call.Name = std::string(body.substr(0, open));
  if (auto blank = call.Name.find(' '); blank != std::string::npos) call.Name.resize(blank);
  size_t begin = bodyStart + 1 + open + 1;
  size_t end = bodyStart + 1 + close;
  auto inner = line.substr(begin, end - begin);
  if (auto innerOpen = inner.rfind('('); innerOpen != std::string_view::npos)
    begin += innerOpen + 1;
  call.ParametersSpan = TextSpan{begin, end - begin};
  call.Parameters = std::string(line.substr(begin, end - begin));
  return call;
}

std::vector<std::string> SplitParameters(std::string_view text, size_t count) {
  auto pieces = text.find(',') != std::string_view::npos ? text::Split(text, ",")
                                                         : text::SplitAtWhiteSpace(text);
  if (count > 0 && pieces.size() > count) {
    for (size_t i = count; i < pieces.size(); ++i) pieces[count - 1] += ", " + pieces[i];
    pieces.resize(count);
  }
  for (auto& piece : pieces) {
    if (!piece.empty() && piece.front() == ' ') piece.erase(0, 1);
  }
  return pieces;
}

std::string ChatTitleCode(std::string_view chatName) {
  return text::RemoveAll(chatName, "mirelaChat.");
}

bool HasLetter(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    // а-я and А-Я in UTF-8: D0 90..D0 BF and D1 80..D1 8F.
    if (i + 1 < text.size()) {
      unsigned char d = static_cast<unsigned char>(text[i + 1]);
      if ((c == 0xD0 && d >= 0x90 && d <= 0xBF) || (c == 0xD1 && d >= 0x80 && d <= 0x8F))
        return true;
    }
  }
  return false;
}

LineTexts LineReader::Read(std::string_view line, bool startsLine, bool endsLine) {
  LineTexts out;
  if (!startsLine) {
    if (auto text = TrimmedSpan(line, 0, line.size()); text && HasLetter(Piece(line, *text)))
      out.Texts.push_back(*text);
    return out;
  }
  const bool emptyTextAllowed = !endsLine;
  if (block != Block::None) {
    if (line.find(kClose) != std::string_view::npos) {
      block = Block::None;
      return out;
    }
    const auto trimmed = TrimmedSpan(line, 0, line.size());
    if (!trimmed) return out;
    if (Piece(line, *trimmed) == ")") {
      out.Problem =
          "the block is closed with \")\": write \")$\" (the game would read on to the "
          "next \")$\")";
      return out;
    }
    if (block == Block::Comments) {
      ReadSpeakerPart(line, 0, line.size(), out, false, "a comment line", emptyTextAllowed);
    } else {
      ReadSpeakerPart(line, 0, line.size(), out, true, "a message line", emptyTextAllowed);
    }
    return out;
  }
  if (!TrimmedSpan(line, 0, line.size())) return out;
  if (line.find('$') == std::string_view::npos) {
    if (line.find(':') != std::string_view::npos) {
      ReadSpeakerPart(line, 0, line.size(), out, true, "a speaker line", emptyTextAllowed);
    } else if (auto text = TrimmedSpan(line, 0, line.size());
               text && HasLetter(Piece(line, *text))) {
      out.Texts.push_back(*text);
    }
    return out;
  }
  const bool closes = line.find(kClose) != std::string_view::npos;
  for (auto [keyword, kind] :
       {std::pair{std::string_view("$SendMessages("), Block::Messages},
        std::pair{std::string_view("$AddOldMessages("), Block::OldMessages}}) {
    auto at = line.find(keyword);
    if (at == std::string_view::npos) continue;
    size_t begin = at + keyword.size();
    size_t end = closes ? line.find(kClose, begin) : line.size();
    if (end == std::string_view::npos) end = line.size();
    auto comma = line.find(',', begin);
    if (comma == std::string_view::npos || comma >= end) {
      out.Problem = std::string(keyword.substr(1, keyword.size() - 2)) +
                    " needs the chat name, a comma and the first message on its first line";
      return out;
    }
    if (auto chat = TrimmedSpan(line, begin, comma)) out.Chats.push_back(*chat);
    ReadSpeakerPart(line, comma + 1, end, out, true, "a message line", emptyTextAllowed);
    if (!closes) block = kind;
    return out;
  }
  if (auto at = line.find("$SendComments("); at != std::string_view::npos) {
    size_t begin = at + std::string_view("$SendComments(").size();
    size_t end = closes ? line.find(kClose, begin) : line.size();
    if (end == std::string_view::npos) end = line.size();
    auto rest = TrimmedSpan(line, begin, end);
    if (rest && Piece(line, *rest).find('@') != std::string_view::npos) {
      ReadSpeakerPart(line, rest->Offset, rest->Offset + rest->Length, out, false, "a comment line",
                      emptyTextAllowed);
    }
    if (!closes) block = Block::Comments;
    return out;
  }
  if (auto trimmed = TrimmedSpan(line, 0, line.size()); trimmed && Piece(line, *trimmed) == kClose)
    return out;
  ReadCommand(line, out, endsLine);
  return out;
}

namespace {

// The printed hierarchy as a list, and what stands around an element on its shown line. Siblings
// are the lines of the same depth inside the same container; tags print nothing and are stepped
// over, an evaluation block ("ev" ... "/ev") prints only when it holds "out".
class Neighbours {
 public:
  explicit Neighbours(const std::vector<ink::PrintedLine>& lines) : lines(lines) {}

  // Whether something may be printed on the same line before the element, after it.
  bool PrintsBefore(size_t at) const {
    for (size_t guard = 0; guard < lines.size(); ++guard) {
      auto previous = Previous(at);
      if (!previous) {
        auto parent = Parent(at);
        if (!parent || !Inline(*parent)) return false;
        at = *parent;
        continue;
      }
      const std::string& object = lines[*previous].Object;
      // Glue before a line break joins the next line to this one.
      if (object == "newline") return Follows(*previous, "glue", -1);
      if (object == "control /ev") {
        auto open = Matching(*previous, "control ev", -1);
        if (!open || Holds(*open, *previous, "control out")) return true;
        at = *open;
        continue;
      }
      if (object == "control str") return !ChoiceText(*previous);
      if (Prints(*previous)) return true;
      at = *previous;
    }
    return true;
  }

  bool PrintsAfter(size_t at) const {
    for (size_t guard = 0; guard < lines.size(); ++guard) {
      auto next = Next(at);
      if (!next) {
        auto parent = Parent(at);
        if (!parent) return false;
        const std::string& key = lines[*parent].Key;
        if (key == "s") return true;  // a choice's start text: its bracket part and the rest follow
        if (!Inline(*parent)) return false;
        at = *parent;
        continue;
      }
      const std::string& object = lines[*next].Object;
      if (object == "newline") return Follows(*next, "glue", +1);
      if (object == "control ev") {
        auto close = Matching(*next, "control /ev", +1);
        if (!close || Holds(*next, *close, "control out")) return true;
        at = *close;
        continue;
      }
      if (object == "control /str") {
        auto open = Matching(*next, "control str", -1);
        return !(open && ChoiceText(*open));
      }
      if (Prints(*next)) return true;
      at = *next;
    }
    return true;
  }

  // A text of a string value of the logic ("str" ... "/str" in an evaluation that is not a
  // choice's): the story uses it as a value, never shows it as it stands.
  bool InStringValue(size_t at) const {
    auto j = Sibling(at, -1);
    while (j && IsText(*j)) j = Sibling(*j, -1);
    return j && lines[*j].Object == "control str" && !ChoicePart(*j);
  }

 private:
  int Depth(size_t i) const { return lines[i].Depth; }

  std::optional<size_t> Parent(size_t at) const {
    for (size_t j = at; j-- > 0;) {
      if (Depth(j) < Depth(at)) return j;
    }
    return std::nullopt;
  }

  // The sibling before or after, stepping over tags.
  std::optional<size_t> Previous(size_t at) const {
    for (std::optional<size_t> j = Sibling(at, -1); j; j = Sibling(*j, -1)) {
      const std::string& object = lines[*j].Object;
      if (object == "control /#") {
        j = Matching(*j, "control #", -1);
        if (!j) return std::nullopt;
        continue;
      }
      if (object.rfind("tag ", 0) == 0) continue;
      return j;
    }
    return std::nullopt;
  }
  std::optional<size_t> Next(size_t at) const {
    for (std::optional<size_t> j = Sibling(at, +1); j; j = Sibling(*j, +1)) {
      const std::string& object = lines[*j].Object;
      if (object == "control #") {
        j = Matching(*j, "control /#", +1);
        if (!j) return std::nullopt;
        continue;
      }
      if (object.rfind("tag ", 0) == 0) continue;
      return j;
    }
    return std::nullopt;
  }

  std::optional<size_t> Sibling(size_t at, int step) const {
    const int depth = Depth(at);
    for (long j = static_cast<long>(at) + step; j >= 0 && j < static_cast<long>(lines.size());
         j += step) {
      if (Depth(static_cast<size_t>(j)) < depth) return std::nullopt;
      if (Depth(static_cast<size_t>(j)) == depth) return static_cast<size_t>(j);
    }
    return std::nullopt;
  }

  // The nearest sibling holding `object`, walking in `step`'s direction.
  std::optional<size_t> Matching(size_t at, std::string_view object, int step) const {
    for (auto j = Sibling(at, step); j; j = Sibling(*j, step)) {
      if (lines[*j].Object == object) return j;
    }
    return std::nullopt;
  }

  bool Follows(size_t at, std::string_view object, int step) const {
    auto j = step < 0 ? Previous(at) : Next(at);
    return j && lines[*j].Object == object;
  }

  bool Holds(size_t from, size_t to, std::string_view object) const {
    for (size_t j = from; j <= to; ++j) {
      if (Depth(j) == Depth(from) && lines[j].Object == object) return true;
    }
    return false;
  }

  // A container whose content stands inside the line around it: a branch of inline logic or an
  // element of a sequence, or an unnamed container of the flow. Choice contents, gathers, knots
  // and stitches begin lines of their own.
  bool Inline(size_t container) const {
    const std::string& key = lines[container].Key;
    if (key == "b" || key == "s") return true;
    if (key.size() > 1 && key[0] == 's' &&
        std::all_of(key.begin() + 1, key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return true;
    }
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           Depth(container) > 1;
  }

  // An element that may print on the line: a text, glue, a divert (the story goes on printing
  // where it leads), or a container of inline logic (one without line breaks).
  bool Prints(size_t at) const {
    const std::string& object = lines[at].Object;
    if (!object.empty() && object.front() == '"') return true;
    if (object == "glue" || object.rfind("divert -> ", 0) == 0) return true;
    if (object.rfind("container", 0) != 0) return false;
    bool empty = true;
    for (size_t j = at + 1; j < lines.size() && Depth(j) > Depth(at); ++j) {
      if (lines[j].Object == "newline") return false;
      empty = false;
    }
    return !empty;
  }

  bool IsText(size_t at) const {
    return !lines[at].Object.empty() && lines[at].Object.front() == '"';
  }

  // A "str" block whose evaluation ends in a choice point: part of a choice's text.
  bool ChoicePart(size_t strOpen) const {
    for (auto j = Sibling(strOpen, +1); j; j = Sibling(*j, +1)) {
      if (lines[*j].Object == "control /ev") {
        auto point = Sibling(*j, +1);
        return point && lines[*point].Object.rfind("choice -> ", 0) == 0;
      }
    }
    return false;
  }

  // "ev" "str" <text> "/str" ... "/ev" followed by a choice point: the whole text of a choice.
  bool ChoiceText(size_t strOpen) const {
    auto before = Sibling(strOpen, -1);
    if (!before || lines[*before].Object != "control ev") return false;
    auto close = Matching(strOpen, "control /str", +1);
    if (!close) return false;
    size_t texts = 0;
    for (auto j = Sibling(strOpen, +1); j && *j < *close; j = Sibling(*j, +1)) {
      if (lines[*j].Object.empty() || lines[*j].Object.front() != '"') return false;
      ++texts;
    }
    if (texts != 1) return false;
    for (auto j = Sibling(*close, +1); j; j = Sibling(*j, +1)) {
      const std::string& object = lines[*j].Object;
      if (object == "control str") return false;
      if (object == "control /ev") {
        auto point = Sibling(*j, +1);
        return point && lines[*point].Object.rfind("choice -> ", 0) == 0;
      }
    }
    return false;
  }

  const std::vector<ink::PrintedLine>& lines;
};

}  // namespace

std::string ScriptText::InkPath() const {
  std::string path;
  for (size_t i = 1; i < Path.size(); ++i) {
    if (i > 1) path += '.';
    path += Path[i];
  }
  return path;
}

std::vector<ScriptText> ReadScriptTexts(std::string_view printedHierarchy) {
  std::vector<ink::PrintedLine> lines;
  for (size_t start = 0; start < printedHierarchy.size();) {
    auto end = printedHierarchy.find('\n', start);
    if (end == std::string_view::npos) end = printedHierarchy.size();
    if (auto parsed = ink::ParsePrintedLine(printedHierarchy.substr(start, end - start)))
      lines.push_back(std::move(*parsed));
    start = end + 1;
  }
  const Neighbours neighbours(lines);
  std::vector<ScriptText> texts;
  std::vector<std::string> keys;
  LineReader reader;
  // Depth of the tag or global-declaration container being skipped, if any.
  int tagDepth = -1;
  int skipDepth = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const ink::PrintedLine& parsed = lines[i];
    keys.resize(static_cast<size_t>(parsed.Depth));
    keys.push_back(parsed.Key);
    if (skipDepth >= 0 && parsed.Depth > skipDepth) continue;
    skipDepth = -1;
    if (tagDepth >= 0 && parsed.Depth < tagDepth) tagDepth = -1;
    if (parsed.Key == "global decl") {
      skipDepth = parsed.Depth;
      continue;
    }
    if (parsed.Object == "control #") {
      tagDepth = parsed.Depth;
      continue;
    }
    if (parsed.Object == "control /#") {
      tagDepth = -1;
      continue;
    }
    if (tagDepth >= 0) continue;
    auto text = ink::PrintedText(parsed);
    if (!text || neighbours.InStringValue(i)) continue;
    ScriptText item;
    item.Path = keys;
    item.Text = CollapseDoubleSpaces(*text);
    item.StartsLine = !neighbours.PrintsBefore(i);
    item.EndsLine = !neighbours.PrintsAfter(i);
    item.Parts = reader.Read(item.Text, item.StartsLine, item.EndsLine);
    texts.push_back(std::move(item));
  }
  return texts;
}

std::string CollapseDoubleSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

}  // namespace game::sheets
