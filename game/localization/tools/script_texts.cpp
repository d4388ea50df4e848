#include "game/localization/tools/script_texts.hpp"

#include <optional>

#include "game/localization/string_utilities.hpp"
#include "game/story/command_type.hpp"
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

std::string_view Piece(std::string_view line, TextSpan span) { return line.substr(span.Offset, span.Length); }

// "member: text" between begin and end: the member goes to names (or nowhere), the text to texts.
void ReadSpeakerPart(std::string_view line, size_t begin, size_t end, LineTexts& out, bool memberIsCode,
                     const char* what) {
  auto colon = line.find(':', begin);
  if (colon == std::string_view::npos || colon >= end) {
    out.Problem = std::string(what) + " has no \":\" between the speaker and the text";
    return;
  }
  auto name = TrimmedSpan(line, begin, colon);
  auto text = TrimmedSpan(line, colon + 1, end);
  if (!text) {
    out.Problem = std::string(what) + " has nothing after its \":\"";
    return;
  }
  if (name && memberIsCode && HasLetter(Piece(line, *name)) &&
      Piece(line, *name).find("narrator") == std::string_view::npos) {
    out.Names.push_back(*name);
  }
  if (HasLetter(Piece(line, *text))) out.Texts.push_back(*text);
}

void ReadCommand(std::string_view line, LineTexts& out) {
  auto call = ParseCommand(line);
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
      if (auto member = TrimmedSpan(line, first + 1, second); member && HasLetter(Piece(line, *member))) {
        out.Names.push_back(*member);
      }
      return;
    }
    case CommandType::SetBlog: {
      auto text = TrimmedSpan(line, begin, end);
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
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
  CommandCall call;
  call.Name = std::string(body.substr(0, open));
  if (auto blank = call.Name.find(' '); blank != std::string::npos) call.Name.resize(blank);
  size_t begin = bodyStart + 1 + open + 1;
  size_t end = bodyStart + 1 + close;
  auto inner = line.substr(begin, end - begin);
  if (auto innerOpen = inner.rfind('('); innerOpen != std::string_view::npos) begin += innerOpen + 1;
  call.ParametersSpan = TextSpan{begin, end - begin};
  call.Parameters = std::string(line.substr(begin, end - begin));
  return call;
}

std::vector<std::string> SplitParameters(std::string_view text, size_t count) {
  auto pieces = text.find(',') != std::string_view::npos ? text::Split(text, ",") : text::SplitAtWhiteSpace(text);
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
      if ((c == 0xD0 && d >= 0x90 && d <= 0xBF) || (c == 0xD1 && d >= 0x80 && d <= 0x8F)) return true;
    }
  }
  return false;
}

LineTexts LineReader::Read(std::string_view line) {
  LineTexts out;
  if (block != Block::None) {
    if (line.find(kClose) != std::string_view::npos) {
      block = Block::None;
      return out;
    }
    if (!TrimmedSpan(line, 0, line.size())) return out;
    if (block == Block::Comments) {
      ReadSpeakerPart(line, 0, line.size(), out, false, "a comment line");
    } else {
      ReadSpeakerPart(line, 0, line.size(), out, true, "a message line");
    }
    return out;
  }
  if (!TrimmedSpan(line, 0, line.size())) return out;
  if (line.find('$') == std::string_view::npos) {
    if (line.find(':') != std::string_view::npos) {
      ReadSpeakerPart(line, 0, line.size(), out, true, "a speaker line");
    } else if (auto text = TrimmedSpan(line, 0, line.size()); text && HasLetter(Piece(line, *text))) {
      out.Texts.push_back(*text);
    }
    return out;
  }
  const bool closes = line.find(kClose) != std::string_view::npos;
  for (auto [keyword, kind] : {std::pair{std::string_view("$SendMessages("), Block::Messages},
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
    ReadSpeakerPart(line, comma + 1, end, out, true, "a message line");
    if (!closes) block = kind;
    return out;
  }
  if (auto at = line.find("$SendComments("); at != std::string_view::npos) {
    size_t begin = at + std::string_view("$SendComments(").size();
    size_t end = closes ? line.find(kClose, begin) : line.size();
    if (end == std::string_view::npos) end = line.size();
    auto rest = TrimmedSpan(line, begin, end);
    if (rest && Piece(line, *rest).find('@') != std::string_view::npos) {
      ReadSpeakerPart(line, rest->Offset, rest->Offset + rest->Length, out, false, "a comment line");
    }
    if (!closes) block = Block::Comments;
    return out;
  }
  if (auto trimmed = TrimmedSpan(line, 0, line.size()); trimmed && Piece(line, *trimmed) == kClose) return out;
  ReadCommand(line, out);
  return out;
}

std::vector<ScriptText> ReadScriptTexts(std::string_view printedHierarchy) {
  std::vector<ScriptText> texts;
  std::vector<std::string> keys;
  LineReader reader;
  // Depth of the tag or global-declaration container being skipped, if any.
  int tagDepth = -1;
  int skipDepth = -1;
  size_t start = 0;
  while (start < printedHierarchy.size()) {
    auto end = printedHierarchy.find('\n', start);
    if (end == std::string_view::npos) end = printedHierarchy.size();
    auto parsed = ink::ParsePrintedLine(printedHierarchy.substr(start, end - start));
    start = end + 1;
    if (!parsed) continue;
    keys.resize(static_cast<size_t>(parsed->Depth));
    keys.push_back(parsed->Key);
    if (skipDepth >= 0 && parsed->Depth > skipDepth) continue;
    skipDepth = -1;
    if (tagDepth >= 0 && parsed->Depth < tagDepth) tagDepth = -1;
    if (parsed->Key == "global decl") {
      skipDepth = parsed->Depth;
      continue;
    }
    if (parsed->Object == "control #") {
      tagDepth = parsed->Depth;
      continue;
    }
    if (parsed->Object == "control /#") {
      tagDepth = -1;
      continue;
    }
    if (tagDepth >= 0) continue;
    auto text = ink::PrintedText(*parsed);
    if (!text) continue;
    ScriptText item;
    item.Path = keys;
    item.Text = CollapseDoubleSpaces(*text);
    item.Parts = reader.Read(item.Text);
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
